#!/usr/bin/python3
"""Check the plain word list of the game.

  check_list.py slowa.txt [--excluded wykluczone.txt] [--added dodane.txt]
                          [--board plansza.txt]

Every line one word: only the letters of the Polish alphabet (a..z without
q, v, x, plus ą ć ę ł ń ó ś ź ż), lowercase, 4 to 13 bytes in UTF-8;
no duplicates; sorted by UTF-8 bytes; between 6000 and 8998 words; at least
700 of five letters, each of them on the reviewed board list when one is
given; no excluded word; every added word present; no word of a kind a
family game never shows (BANNED), whatever the review lists say.
Prints each problem with its line number; exit status 1 if there is any.
"""
import argparse
import os
import re
import sys

WORD = re.compile(r'^[a-pr-uwyząćęłńóśźż]+$')
MIN_BYTES, MAX_BYTES = 4, 13   # a turn takes at most 13 bytes of typing
MIN_WORDS = 6000
MAX_WORDS = 8998     # the table has 9000 slots; slot 0 and the end stay empty
MIN_FIVE = 700

# Kinds of words the base never holds, as stems that catch every form it
# could hold (singular, plural, the person and the deed). Anchored where a
# bare stem would catch an innocent word (zwłoka, wodopój, antykwariat,
# champion, kanalizacja, szmatka).
BANNED = [
    ('suicide', r'samobój'),
    ('executions', r'egzekuc|szubienic|gilotyn|stryczek|stryczk|^kat$|^kaci$|tortur'
                   r'|rozstrzel|wisiel'),
    ('drugs', r'narkot|narkom|ćpun|heroin|kokain|marihuan|amfetamin|dopalacz|haszysz'
              r'|^dragi?$|^prochy$|^zioło$|^trawka$'),
    ('drunkenness', r'pijak|pijac|pijań|pijus|^alkohol|wódk|gorzał|bimber|^kac$|libacj'
                    r'|^opój|moczymord|upojeni|^drinki?$|^kufel|^piwko$'),
    ('insults', r'^gnój$|^gnoje$|^gęb[aęy]|^wariat|idiot|debil|kretyn|głupek|głupc|głupiec'
                r'|matoł|tępak|dureń|frajer|dupek|palant|^cham$|^chamstw|łajda|^łotr'
                r'|^szmata$|^menel|^żul$|gnid|^kanali[ai]$|bydlak|oferm|niedorajd|psychol$'),
    ('dead bodies', r'^zwłoki$|^trup$|^trupy$'),
]
BANNED_RE = [(kind, re.compile(pattern)) for kind, pattern in BANNED]


def banned_kind(word):
    """The kind of a word the base must never hold, or None."""
    for kind, pattern in BANNED_RE:
        if pattern.search(word):
            return kind
    return None


def review_words(path):
    """Words of a review list: one a line, '#' starts a comment."""
    words = set()
    if path:
        with open(path, encoding='utf-8') as f:
            for line in f:
                word = line.split('#', 1)[0].strip()
                if word:
                    words.add(word)
    return words


def check(data, excluded=(), added=(), min_words=MIN_WORDS, max_words=MAX_WORDS,
          min_five=MIN_FIVE, board=None):
    """Problems of a list given as bytes; an empty list means it is good."""
    problems = []
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError as e:
        return ['not UTF-8 at byte %d' % e.start]
    if text and not text.endswith('\n'):
        problems.append('last line has no line feed')
    lines = text.split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    seen = {}
    previous = None
    five = 0
    for number, word in enumerate(lines, 1):
        where = 'line %d' % number
        if word == '':
            problems.append('%s: empty line' % where)
            continue
        if not WORD.match(word):
            bad = ''.join(sorted({c for c in word if not WORD.match(c)}))
            problems.append('%s: %r has characters outside the Polish alphabet: %r'
                            % (where, word, bad))
            continue
        size = len(word.encode('utf-8'))
        if size < MIN_BYTES:
            problems.append('%s: %r is shorter than %d bytes' % (where, word, MIN_BYTES))
        elif size > MAX_BYTES:
            problems.append('%s: %r is longer than %d bytes' % (where, word, MAX_BYTES))
        if word in seen:
            problems.append('%s: %r repeats line %d' % (where, word, seen[word]))
        else:
            seen[word] = number
        if previous is not None and word.encode('utf-8') < previous.encode('utf-8'):
            problems.append('%s: %r is out of order after %r' % (where, word, previous))
        previous = word
        if word in excluded:
            problems.append('%s: %r is on the exclusion list' % (where, word))
        kind = banned_kind(word)
        if kind:
            problems.append('%s: %r is a word of %s' % (where, word, kind))
        if len(word) == 5:
            five += 1
            if board is not None and word not in board:
                problems.append('%s: %r is dealt onto the board but not on the reviewed '
                                'board list' % (where, word))
    for word in sorted(set(added) - set(seen)):
        problems.append('added word missing: %r' % word)
    count = len(seen)
    if not min_words <= count <= max_words:
        problems.append('%d words; the base needs %d to %d' % (count, min_words, max_words))
    if five < min_five:
        problems.append('%d five-letter words; the board needs at least %d'
                        % (five, min_five))
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('list')
    ap.add_argument('--excluded')
    ap.add_argument('--added')
    ap.add_argument('--board')
    args = ap.parse_args(argv)
    with open(args.list, 'rb') as f:
        data = f.read()
    problems = check(data, review_words(args.excluded), review_words(args.added),
                     board=review_words(args.board) if args.board else None)
    name = os.path.basename(args.list)
    for p in problems:
        print('%s: %s' % (name, p))
    if problems:
        return 1
    words = data.decode('utf-8').split()
    print('%s: %d words, %d of five letters: good'
          % (name, len(words), sum(1 for w in words if len(w) == 5)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
