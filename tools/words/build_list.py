#!/usr/bin/python3
"""Combine the word sources into the plain word list of the game.

Inputs (all prepared by build.sh in a scratch folder):
  --morf FILE      morphological dump, one "form<TAB>lemma<TAB>tags" a line
  --dictd DIR      folder with the freedict-pol-*.index / .dict.dz files
  --freq FILE      JSON array of word forms, most frequent first
  --web FILE       word forms in common use on the web, one a line
  --names FILE...  JSON arrays of first names (only used to flag words)
  --excluded FILE  reviewed exclusions (wykluczone.txt)
  --added FILE     reviewed additions (dodane.txt)
  --out FILE       the list, one word a line, sorted by UTF-8 bytes
  --report DIR     optional: review sheets (five-letter words, homographs, ...)

A lemma is taken when it is a noun in the nominative singular (or a
plural-only noun) in the morphological dictionary, written in Polish letters,
4 to 13 bytes long, listed as a noun by at least one bilingual dictionary,
not declined like an adjective, and either:
  * a form that belongs to it alone is in the subtitle frequency list, or
  * its score() reaches MIN_SCORE (MIN_SCORE_FIVE for five-letter words)
    and not every sense is a narrow term.
Words all of whose senses are vulgar or contemptuous never are. Reviewed
additions (noun lemmas, or the nominative plural of one) are then added and
reviewed exclusions removed.
"""
import argparse
import collections
import glob
import gzip
import json
import os
import re
import sys

# The Polish alphabet: no q, v or x (q is the separator of the game's file).
ALLOWED = re.compile(r'^[a-pr-uwyząćęłńóśźż]+$')
# A turn takes at most 13 bytes of typing, so a longer word is dead weight.
MIN_BYTES, MAX_BYTES = 4, 13

# Thresholds of the automatic selection (see score()); the review lists do
# the rest. Five-letter words are dealt onto the board, so they need more.
MIN_SCORE = 10
MIN_SCORE_FIVE = 14
# The game's table has 9000 slots: slot 0 stays empty and the slot after the
# last word takes the final empty read. The plurals fill the room up to here.
MAX_WORDS = 8998

# Labels of the Polish-English dictionary that mark a sense as vulgar,
# insulting or contemptuous. A word all of whose senses carry one is dropped;
# a word with only some such senses (krowa, świnia, but also the vulgar words
# that have a harmless old sense) is listed for the review.
OFFENSIVE = {'wulgarnie', 'obraźliwie', 'grubiański', 'pejoratywnie',
             'pogardliwie', 'lekceważąco', 'deprecjatywny'}
# Labels a plain, everyday sense may carry.
EVERYDAY = {
    '', 'potocznie', 'przenośnie', 'zdrobniale', 'kulinaria', 'spożywczy',
    'zoologia', 'botanika', 'ornitologia', 'anatomia', 'sport', 'muzykologia',
    'budownictwo', 'motoryzacja', 'krawiectwo', 'rolnictwo', 'ogrodnictwo',
    'edukacja', 'handel', 'kosmetyka', 'meteorologia', 'turystyka',
    'gastronomia', 'fryzjerstwo', 'cukiernictwo', 'odzieżownictwo',
    'pieszczotliwie', 'żartobliwie', 'zawód', 'telewizja', 'fotografia',
    'kolejnictwo', 'lotnictwo', 'pospolicie', 'geografia', 'zobacz',
    'dosłownie', 'także', 'czasem', 'zwłaszcza', 'infantylnie',
    'entomologia', 'ichtiologia', 'dendrologia', 'biologia', 'rzemiosło',
    'elektryczność', 'żeglarstwo', 'szachy', 'termin karciany',
    'herpetologia', 'mikologia', 'kynologia',
}

# Definitions of terms that only an expert or a quiz buff would type.
NARROW = re.compile(
    r'pierwiastek chemiczny|liczbie atomowej|związek (chemiczny|organiczny)'
    r'|(organiczny|nieorganiczny|chemiczny) związek|sól kwasu|\bminerał'
    r'|jednostk\w+ (miary|pochodn|podstawow)|układ\w* SI|cząstka elementarna'
    r'|^mieszka(niec|nka|ńcy) |^język\b')

HEAD = re.compile(r'^(\S.*?)\s*(?:/[^/]*/\s*)*<(\w+)>\s*$')
LABEL = re.compile(r'\(((?:[^()]|\([^()]*\))*)\)')
B64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'


def usable(word):
    return bool(ALLOWED.match(word)) and MIN_BYTES <= len(word.encode('utf-8')) <= MAX_BYTES


def letter_count(word):
    """Letters as the board counts them: every character is one tile."""
    return len(word)


def dictd_number(text):
    n = 0
    for ch in text:
        n = n * 64 + B64.index(ch)
    return n


def dictd_entries(base):
    """Yield (headword, entry text) of a dictd pair base.index / base.dict.dz."""
    with gzip.open(base + '.dict.dz') as f:   # dictzip files are gzip files
        data = f.read()
    with open(base + '.index', encoding='utf-8') as index:
        for line in index:
            head, off, length = line.rstrip('\n').split('\t')
            if head.startswith('00-database') or head.startswith('00database'):
                continue
            start = dictd_number(off)
            yield head, data[start:start + dictd_number(length)].decode('utf-8')


def entry_blocks(text):
    """Split an entry into (headword, part of speech, body lines) blocks."""
    blocks = []
    for line in text.split('\n'):
        m = HEAD.match(line)
        if m:
            blocks.append((m.group(1), m.group(2), []))
        elif blocks and line.strip():
            blocks[-1][2].append(line)
    return blocks


def senses_of(body):
    """(label set, definition text) of each sense of one block.

    The body alternates a translation line (or a bare sense number) with a
    Polish definition line; the labels are the parenthesised words that open
    a definition line. A block with no definition line has one unlabelled
    sense with no text.
    """
    senses = []
    for i, line in enumerate(body):
        if i % 2 == 0:
            continue
        labels = set()
        rest = line.strip()
        while rest.startswith('('):
            m = LABEL.match(rest)
            if not m:
                break
            inner = m.group(1)
            # "(dawniej (gwara, gwarowe))": both the outer and the inner label
            for part in re.split(r'[()]', inner):
                name = part.split(',')[0].strip()
                if name:
                    labels.add(name)
            rest = rest[m.end():].lstrip()
        senses.append((frozenset(labels) or frozenset({''}), rest))
    return senses or [(frozenset({''}), '')]


def load_freedict(dictd_dir):
    """Count the Polish-to-X dictionaries that hold each noun, and collect the
    senses (labels, definition) of the Polish-English one."""
    counts = collections.Counter()
    labels = {}
    bases = sorted(glob.glob(os.path.join(dictd_dir, 'freedict-pol-*.index')))
    if not bases:
        sys.exit('no freedict-pol-*.index in ' + dictd_dir)
    for index in bases:
        base = index[:-len('.index')]
        english = base.endswith('-eng')
        seen = set()
        for _, text in dictd_entries(base):
            for word, pos, body in entry_blocks(text):
                if pos != 'n':
                    continue
                if word not in seen:
                    seen.add(word)
                    counts[word] += 1
                if english:
                    labels.setdefault(word, []).extend(senses_of(body))
    return counts, labels, len(bases)


def load_morfologik(path, wanted_forms, web_forms, plural_forms=frozenset(), form_ranks=None):
    """Read the dump. The automaton lists "form;lemma;tags" sequences in
    byte order, so all lines of one form stand together.

    Returns (nouns, readings, adjectival, web_hits, plural_of):
      nouns       lemma spelt as its own nominative -> gender tags
                  (singular nouns, and p2/p3 nouns used only in the plural)
      readings    wanted form -> set of (lemma, part of speech)
      adjectival  nouns declined like adjectives, known by a genitive
                  singular in -ego or -ej (chory, zmarła, księgowa)
      web_hits    lemma -> how many of its noun forms the web list holds
      plural_of   each of plural_forms that is the nominative plural of a
                  noun -> those nouns (pierogi -> pieróg, pierog)
      plurals     noun lemma -> its nominative plural forms, each with
                  whether all readings of that form are noun readings
      plural_use  noun lemma -> [best rank in form_ranks, number of forms in
                  web_forms] over the forms that can only be its plural
                  (rybami, rybach, ryb; not ryby, also a genitive singular):
                  how much the noun is used in the plural at all
    """
    nouns = {}
    readings = {}
    adjectival = set()
    web_hits = collections.Counter()
    plural_of = {}
    plurals = {}
    plural_use = {}
    form_ranks = form_ranks or {}

    def flush(form, group):
        if form in wanted_forms:
            readings[form] = {(l, 'subst' if p[0] == 'depr' else p[0]) for l, p in group}
        if form in plural_forms:
            for lemma, p in group:
                if (p[0] == 'subst' and len(p) >= 3 and p[1] == 'pl'
                        and 'nom' in p[2].split('.')):
                    plural_of.setdefault(form, set()).add(lemma)
        if form in web_forms:
            for lemma in {l for l, p in group if p[0] in ('subst', 'depr')}:
                web_hits[lemma] += 1
        only_nouns = all(p[0] in ('subst', 'depr', 'ger') for _, p in group)
        for lemma, p in group:
            if (p[0] == 'subst' and len(p) >= 3 and p[1] == 'pl'
                    and 'nom' in p[2].split('.') and lemma != form):
                plurals.setdefault(lemma, {})[form] = only_nouns
        lemmas = {l for l, _ in group}
        if (len(lemmas) == 1 and all(p[0] in ('subst', 'depr') and len(p) > 1 and p[1] == 'pl'
                                     for _, p in group)):
            use = plural_use.setdefault(lemmas.pop(), [None, 0])
            rank = form_ranks.get(form)
            if rank is not None and (use[0] is None or rank < use[0]):
                use[0] = rank
            if form in web_forms:
                use[1] += 1
        for lemma, p in group:
            if (p[0] == 'subst' and len(p) >= 3 and p[1] == 'sg'
                    and 'gen' in p[2].split('.') and form.endswith(('ego', 'ej'))):
                adjectival.add(lemma)
        for lemma, p in group:
            if p[0] != 'subst' or lemma != form or len(p) < 4:
                continue
            if 'nom' not in p[2].split('.'):
                continue
            genders = set(p[3].split('.'))
            # p2/p3: nouns used only in the plural (drzwi, spodnie)
            if p[1] == 'sg' or (p[1] == 'pl' and genders & {'p2', 'p3'}):
                nouns.setdefault(lemma, set()).update(genders)

    previous = None
    group = []
    with open(path, encoding='utf-8') as dump:
        for line in dump:
            form, lemma, tags = line.rstrip('\n').split('\t')
            if form != previous:
                if previous is not None:
                    flush(previous, group)
                previous, group = form, []
            for tag in tags.split('+'):
                group.append((lemma, tag.split(':')))
    if previous is not None:
        flush(previous, group)
    return nouns, readings, adjectival, web_hits, plural_of, plurals, plural_use


def credit_ranks(ranked_forms, readings):
    """Best subtitle rank of each noun lemma.

    A form counts for a lemma only when every reading of the form (verbal
    nouns aside, which are nouns anyway) is a noun reading of that one
    lemma. So "miał" (also a verb form) and "kart" (also a plural of
    "karta") lend no frequency; the lemma may still earn it by other forms.
    Returns (ranks, homographs): homographs maps a noun whose own
    nominative is shared with another part of speech to that form's rank.
    """
    ranks = {}
    homographs = {}
    for rank, form in enumerate(ranked_forms):
        rs = {r for r in readings.get(form, ()) if r[1] != 'ger'}
        if not rs:
            continue
        lemmas = {l for l, _ in rs}
        if all(pos == 'subst' for _, pos in rs):
            if len(lemmas) == 1:
                ranks.setdefault(lemmas.pop(), rank)
        elif (form, 'subst') in rs:
            homographs.setdefault(form, rank)
    return ranks, homographs


def read_review_list(path):
    """Words of a review list: one a line, '#' starts a comment."""
    words = []
    if not path or not os.path.exists(path):
        return words
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            word = raw.split('#', 1)[0].strip()
            if word:
                words.append((number, word))
    return words


def classify(word, labels):
    """'offensive', 'everyday' or 'technical' from the dictionary's senses."""
    senses = [l for l, _ in labels.get(word, ())]
    if not senses:
        return 'technical'
    if all(s & OFFENSIVE for s in senses):
        return 'offensive'
    if any(s <= EVERYDAY for s in senses):
        return 'everyday'
    return 'technical'


def has_offensive_sense(word, labels):
    return any(l & OFFENSIVE for l, _ in labels.get(word, ()))


def is_narrow(word, labels):
    """Every sense defines a chemical element or compound, a mineral, a unit,
    a particle, a language or the inhabitant of a named place."""
    senses = labels.get(word)
    return bool(senses) and all(NARROW.search(text) for _, text in senses)


def score(word, dict_counts, web_hits, labels):
    """How plainly everyday a noun looks without subtitle evidence.

    One point per bilingual dictionary that holds it (0..16), two per noun
    form found in the web word list (capped at 8 forms), three off when no
    sense of the word is free of technical, dated or rare labels.
    """
    points = dict_counts.get(word, 0) + 2 * min(web_hits.get(word, 0), 8)
    if classify(word, labels) == 'technical':
        points -= 3
    return points


def select(nouns, adjectival, ranks, dict_counts, web_hits, labels):
    """Automatic choice before the review lists: word -> reason."""
    chosen = {}
    for word in nouns:
        if not usable(word):
            continue
        if dict_counts.get(word, 0) == 0 or word in adjectival:
            continue
        if classify(word, labels) == 'offensive':
            continue
        rank = ranks.get(word)
        if rank is None and is_narrow(word, labels):
            continue
        points = score(word, dict_counts, web_hits, labels)
        need = MIN_SCORE_FIVE if letter_count(word) == 5 else MIN_SCORE
        if rank is not None:
            chosen[word] = 'subtitles #%d' % rank
        elif points >= need:
            chosen[word] = 'score %d' % points
    return chosen


def plural_form(lemma, plurals, form_ranks, web_forms):
    """The nominative plural people use for a noun, or None.

    The dictionary lists old or rare variants beside the usual plural
    (kotowie beside koty, dnie beside dni, lewy beside lwy): a form that is
    also a verb or adjective form yields to one that is only a noun, then
    the most frequent form in the subtitles wins, then one the web list
    holds, then the shorter (the old -owie of animals is the longer). A noun whose usual plural is too short for the base gets none,
    not its rarer variant.
    """
    forms = plurals.get(lemma)
    if not forms:
        return None

    def key(form):
        rank = form_ranks.get(form)
        return (not forms[form], rank is None, rank if rank is not None else 0,
                form not in web_forms, len(form), form.encode('utf-8'))
    best = min(forms, key=key)
    if best not in web_forms and best not in form_ranks:
        return None
    return best if usable(best) else None


def rank_plurals(lemmas, plurals, plural_use, form_ranks, web_forms, points):
    """Plurals of the given nouns, most used first: [(plural, lemma, reason)].

    Every noun whose usual plural (plural_form) is in the subtitles or the
    web list is a candidate. First come the nouns plainly used in the
    plural: a form that can only be their plural (rybach, rybami, ryb) is
    in the subtitles, and the best rank of such a form orders them. The
    others follow by points(lemma), how plainly everyday the noun is, so that
    concrete nouns the subtitles rarely name in the plural (gruszki,
    śliwki) come before rare ones; a form the subtitles hold breaks ties.
    The nominative plural alone is no proof of use: for most feminine and
    neuter nouns it is also the genitive singular (życia, ryby).
    """
    ranked = []
    for lemma in lemmas:
        form = plural_form(lemma, plurals, form_ranks, web_forms)
        if form is None or form in lemmas:
            continue
        rank, web = plural_use.get(lemma) or (None, 0)
        if rank is not None:
            ranked.append(((0, rank, 0, form.encode('utf-8')), form, lemma,
                           'plural, subtitles #%d' % rank))
        else:
            score = points(lemma)
            seen = form_ranks.get(form, len(form_ranks))
            ranked.append(((1, -score, seen, form.encode('utf-8')), form, lemma,
                           'plural, score %d' % score))
    ranked.sort(key=lambda row: row[0])
    return [(form, lemma, reason) for _, form, lemma, reason in ranked]


def short_nouns(nouns, adjectival, ranks, dict_counts, web_hits, labels):
    """Everyday nouns too short for the base whose plural is long enough
    (kot -> koty, oko -> oczy, but -> buty): chosen by the rules of select()
    but for the length."""
    found = []
    for word in nouns:
        if not ALLOWED.match(word) or len(word.encode('utf-8')) >= MIN_BYTES:
            continue
        if dict_counts.get(word, 0) == 0 or word in adjectival:
            continue
        if classify(word, labels) == 'offensive' or is_narrow(word, labels):
            continue
        if word in ranks or score(word, dict_counts, web_hits, labels) >= MIN_SCORE:
            found.append(word)
    return sorted(found)


def read_web_forms(path):
    with open(path, encoding='utf-8') as f:
        return {line.strip().lower() for line in f if line.strip()}


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--morf', required=True)
    ap.add_argument('--dictd', required=True)
    ap.add_argument('--freq', required=True)
    ap.add_argument('--web', required=True)
    ap.add_argument('--names', nargs='*', default=[])
    ap.add_argument('--excluded', required=True)
    ap.add_argument('--added', required=True)
    ap.add_argument('--board', required=True,
                    help='reviewed five-letter words that may be dealt (plansza.txt)')
    ap.add_argument('--limit', type=int, default=MAX_WORDS)
    ap.add_argument('--out', required=True)
    ap.add_argument('--report')
    args = ap.parse_args(argv)

    with open(args.freq, encoding='utf-8') as f:
        ranked_forms = json.load(f)
    form_ranks = {}
    for rank, form in enumerate(ranked_forms):
        form_ranks.setdefault(form, rank)
    dict_counts, labels, ndicts = load_freedict(args.dictd)
    excluded = read_review_list(args.excluded)
    added = read_review_list(args.added)
    board = read_review_list(args.board)
    web_forms = read_web_forms(args.web)
    nouns, readings, adjectival, web_hits, plural_of, plurals, plural_use = load_morfologik(
        args.morf, set(ranked_forms), web_forms,
        plural_forms={w for _, w in added}, form_ranks=form_ranks)
    ranks, homographs = credit_ranks(ranked_forms, readings)
    chosen = select(nouns, adjectival, ranks, dict_counts, web_hits, labels)
    automatic = dict(chosen)

    problems = []
    excluded_set = {w for _, w in excluded}
    board_set = {w for _, w in board}
    for path, entries in ((args.excluded, excluded), (args.added, added), (args.board, board)):
        seen = set()
        for number, word in entries:
            if word in seen:
                problems.append('%s:%d: listed twice: %s' % (path, number, word))
            seen.add(word)
    for number, word in board:
        if letter_count(word) != 5:
            problems.append('%s:%d: not a five-letter word: %s' % (args.board, number, word))
        elif word in excluded_set:
            problems.append('%s:%d: also excluded: %s' % (args.board, number, word))
    for number, word in added:
        if not usable(word):
            problems.append('%s:%d: not a usable word: %s' % (args.added, number, word))
        elif word in excluded_set:
            problems.append('%s:%d: also excluded: %s' % (args.added, number, word))
        elif word not in nouns and word not in plural_of:
            # a plural players say for things that come in many (pierogi,
            # piegi) is taken in its nominative form
            problems.append('%s:%d: neither a noun lemma nor the plural of one: %s'
                            % (args.added, number, word))
        elif letter_count(word) == 5 and word not in board_set:
            problems.append('%s:%d: a five-letter word not on the board list: %s'
                            % (args.added, number, word))
        else:
            chosen.setdefault(word, 'added by review')
    for word in excluded_set:
        chosen.pop(word, None)
    # Every five-letter word is dealt onto the board, so only the reviewed
    # ones may stand; the others wait on the review sheet.
    unreviewed = sorted(w for w in chosen if letter_count(w) == 5 and w not in board_set)
    for word in unreviewed:
        del chosen[word]
    if len(chosen) > args.limit:
        problems.append('%d words before the plurals; the table holds %d'
                        % (len(chosen), args.limit))
    if problems:
        sys.stderr.write('\n'.join(problems) + '\n')
        return 1

    lemmas = set(chosen) | set(short_nouns(nouns, adjectival, ranks, dict_counts,
                                           web_hits, labels))
    candidates = rank_plurals(
        sorted(lemmas, key=lambda w: w.encode('utf-8')), plurals, plural_use, form_ranks,
        web_forms, lambda w: score(w, dict_counts, web_hits, labels))
    left_out = []
    for form, lemma, reason in candidates:
        if form in chosen or form in excluded_set:
            continue
        if letter_count(form) == 5 and form not in board_set:
            unreviewed.append('%s\t%s of %s' % (form, reason, lemma))
        elif len(chosen) < args.limit:
            chosen[form] = '%s of %s' % (reason, lemma)
        else:
            left_out.append('%s\t%s of %s' % (form, reason, lemma))

    words = sorted(chosen, key=lambda w: w.encode('utf-8'))
    with open(args.out, 'w', encoding='utf-8') as f:
        for w in words:
            f.write(w + '\n')
    five = [w for w in words if letter_count(w) == 5]
    added_plurals = sum(1 for w in words if chosen[w].startswith('plural'))
    print('%d words, %d of five letters (%d automatic, %d added, %d excluded, %d plurals '
          'ranked in, %d left out for room, %d five-letter words not yet reviewed; '
          '%d dictionaries read)' % (len(words), len(five), len(automatic), len(added),
                                     len(excluded), added_plurals, len(left_out),
                                     len(unreviewed), ndicts))
    if args.report:
        write_report(args.report, args.names, words, automatic, chosen, ranks,
                     homographs, adjectival, dict_counts, web_hits, labels,
                     excluded_set)
        with open(os.path.join(args.report, 'bez_miejsca.txt'), 'w', encoding='utf-8') as f:
            f.writelines(row + '\n' for row in left_out)
        with open(os.path.join(args.report, 'do_przejrzenia.txt'), 'w', encoding='utf-8') as f:
            f.writelines(row + '\n' for row in unreviewed)
    return 0


def write_report(folder, name_files, words, automatic, chosen, ranks, homographs,
                 adjectival, dict_counts, web_hits, labels, excluded):
    """Sheets for the review by eye; nothing here changes the list."""
    os.makedirs(folder, exist_ok=True)

    def sheet(name, rows):
        with open(os.path.join(folder, name), 'w', encoding='utf-8') as f:
            for row in rows:
                f.write(row + '\n')

    def info(w):
        return '%s\t%s\tdicts=%d web=%d %s' % (
            w, chosen.get(w, automatic.get(w, '-')), dict_counts.get(w, 0),
            web_hits.get(w, 0), classify(w, labels))

    sheet('piecioliterowe.txt', [info(w) for w in words if letter_count(w) == 5])
    sheet('wszystkie.txt', [info(w) for w in words])
    names = set()
    for path in name_files:
        with open(path, encoding='utf-8') as f:
            names.update(json.load(f))
    sheet('imiona.txt', [info(w) for w in words if w in names])
    sheet('obrazliwe.txt', [info(w) for w in words if has_offensive_sense(w, labels)])
    # nouns spelt like a frequent verb, adjective or adverb form
    sheet('homografy.txt', ['%s\t#%d' % (w, r) for w, r in
                            sorted(homographs.items(), key=lambda x: x[1])
                            if w in chosen])
    # adjectives used as nouns that the frequency or dictionaries suggest
    sheet('przymiotnikowe.txt', [info(w) for w in sorted(adjectival)
                                 if usable(w) and w not in chosen and w not in excluded
                                 and (w in ranks or dict_counts.get(w, 0) >= 5)])
    # frequent nouns no bilingual dictionary knows: candidates for additions
    sheet('bez_slownika.txt', ['%s\t#%d\tweb=%d' % (w, r, web_hits.get(w, 0))
                               for w, r in sorted(ranks.items(), key=lambda x: x[1])
                               if usable(w) and w not in chosen and w not in excluded
                               and dict_counts.get(w, 0) == 0 and w not in adjectival])


if __name__ == '__main__':
    sys.exit(main())
