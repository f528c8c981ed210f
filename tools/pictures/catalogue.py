"""The catalogue table (catalogue.tsv, packages.tsv) and the rules its texts follow."""
import csv
import re

COLUMNS = ['id', 'package', 'path', 'licence', 'author', 'origin', 'opts',
           'caption', 'clue', 'answer', 'typed', 'typed_ascii', 'more']
PACKAGE_COLUMNS = ['package', 'licence', 'authors', 'note']

POLISH = 'ąćęłńóśźż'
PLAIN = 'acelnoszz'
TYPED = re.compile('[a-z%s]+( [a-z%s]+)*' % (POLISH, POLISH))
ID = re.compile(r'[A-Za-z0-9_.-]+')


class CatalogueError(Exception):
    pass


def strip_polish(text):
    return text.translate(str.maketrans(POLISH, PLAIN))


def form_problems(typed, typed_ascii):
    """What is wrong with the two accepted forms of an answer (empty list: nothing)."""
    problems = []
    if not TYPED.fullmatch(typed):
        problems.append('form 4 %r is not lowercase letters with single spaces' % typed)
    if not TYPED.fullmatch(typed_ascii) or re.search('[%s]' % POLISH, typed_ascii):
        problems.append('form 5 %r is not lowercase a-z with single spaces' % typed_ascii)
    if strip_polish(typed) != typed_ascii:
        problems.append('form 5 %r is not form 4 %r without Polish letters' % (typed_ascii, typed))
    return problems


def _read(path, columns):
    with open(path, encoding='utf-8', newline='') as f:
        reader = csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE)
        header = next(reader, None)
        if header != columns:
            raise CatalogueError('%s: header must be %s' % (path, '\t'.join(columns)))
        rows = []
        for n, cells in enumerate(reader, start=2):
            if not cells or cells[0].startswith('#'):
                continue
            if len(cells) != len(columns):
                raise CatalogueError('%s:%d: %d columns, expected %d' % (path, n, len(cells), len(columns)))
            row = dict(zip(columns, (c.strip() for c in cells)))
            row['line'] = n
            rows.append(row)
    return rows


def read_packages(path):
    return {r['package']: r for r in _read(path, PACKAGE_COLUMNS)}


def more_answers(row):
    """The further answers of a row ("more": answers separated by "/")."""
    return [a for a in row['more'].split('/') if a] if row['more'] else []


def read_catalogue(path):
    rows = _read(path, COLUMNS)
    errors = []
    seen_ids = {}
    # every form that counts as the answer of a row: its own two, and each
    # further answer as written and without Polish letters
    owner = {}
    for r in rows:
        where = '%s:%d' % (path, r['line'])
        for key in ('id', 'package', 'path', 'licence', 'author', 'caption', 'clue', 'answer'):
            if not r[key]:
                errors.append('%s: empty %s' % (where, key))
        for key in ('id', 'caption', 'clue', 'answer', 'typed', 'typed_ascii'):
            if '/' in r[key]:
                errors.append('%s: "/" in %s' % (where, key))
        if not ID.fullmatch(r['id']):
            errors.append('%s: id %r is not plain ASCII' % (where, r['id']))
        errors += ['%s: %s' % (where, p) for p in form_problems(r['typed'], r['typed_ascii'])]
        if r['id'] in seen_ids:
            errors.append('%s: id %r already used on line %d' % (where, r['id'], seen_ids[r['id']]))
        seen_ids[r['id']] = r['line']
        if r['more'] and (r['more'].startswith('/') or r['more'].endswith('/') or '//' in r['more']):
            errors.append('%s: further answers %r: separate them with single "/"' % (where, r['more']))
        forms = [r['typed'], r['typed_ascii']]
        for extra in more_answers(r):
            if not TYPED.fullmatch(extra):
                errors.append('%s: further answer %r is not lowercase letters with single spaces' % (where, extra))
            forms += [extra, strip_polish(extra)]
        for form in forms:
            if owner.setdefault(form, r['line']) != r['line']:
                errors.append('%s: %r also answers line %d' % (where, form, owner[form]))
    if errors:
        raise CatalogueError('\n'.join(errors))
    return rows
