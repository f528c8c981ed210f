"""The catalogue table (catalogue.tsv, packages.tsv) and the rules its texts follow."""
import csv
import re

COLUMNS = ['id', 'package', 'path', 'licence', 'author', 'origin', 'opts',
           'caption', 'clue', 'answer', 'typed', 'typed_ascii']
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


def read_catalogue(path):
    rows = _read(path, COLUMNS)
    errors = []
    seen_ids, seen_answers = {}, {}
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
        for seen, key in ((seen_ids, 'id'), (seen_answers, 'typed')):
            if r[key] in seen:
                errors.append('%s: %s %r already used on line %d' % (where, key, r[key], seen[r[key]]))
            seen[r[key]] = r['line']
    if errors:
        raise CatalogueError('\n'.join(errors))
    return rows
