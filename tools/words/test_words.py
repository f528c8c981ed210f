#!/usr/bin/python3
"""Tests of the word list build and check.

  /usr/bin/python3 -m unittest discover -s tools/words -p 'test_*.py'
"""
import contextlib
import gzip
import io
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_list  # noqa: E402
import check_list  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def dictd_code(n):
    """The dictd index's base-64 number, the inverse of dictd_number."""
    alphabet = build_list.B64
    digits = ''
    while True:
        digits = alphabet[n % 64] + digits
        n //= 64
        if n == 0:
            return digits


def write_dictd(folder, name, entries):
    """A dictd pair folder/name.index + .dict.dz holding the given entries."""
    data = b''
    index = ['00-database-info\tA\tA']
    for head, text in entries:
        raw = text.encode('utf-8')
        index.append('%s\t%s\t%s' % (head, dictd_code(len(data)), dictd_code(len(raw))))
        data += raw
    with gzip.open(os.path.join(folder, name + '.dict.dz'), 'wb') as f:
        f.write(data)
    with open(os.path.join(folder, name + '.index'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(index) + '\n')


ENGLISH = [
    ('cipa', 'cipa /ˈʨ̑ipa/ <n>\npussy\n(wulgarnie, wulgaryzm) (dawniej (gwara, gwarowe)) narząd\n'),
    ('kot', 'kot /kɔt/ <n>\n1. dust bunny\n(potocznie, potoczny) kłąb kurzu\n'
            '2. cat\n(zoologia, zoologiczny) zwierzę domowe;\n'),
    ('krowa', 'krowa /ˈkrɔva/ <n>\n1. cow\n(zoologia, zoologiczny) samica bydła\n'
              '2. cow\n(pogardliwie) o kobiecie\n'),
    ('ręka', 'ręka /rɔŋk/ /ˈrɛ̃ŋka/ <n>\nhand\n(anatomia, anatomiczny) część kończyny\n'),
    ('biegać', 'biegać /ˈbʲjɛɡaʨ̑/ <v>\nrun\nporuszać się szybko\n'),
    ('tlen', 'tlen /tlɛn/ <n>\noxygen\n(chemia, chemiczny) pierwiastek chemiczny o symbolu O\n'),
    ('aoryst', 'aoryst /aˈɔrɨst/ <n>\naorist\n(językoznawstwo, językoznawczy) czas przeszły\n'),
]
GERMAN = [
    ('kot', 'kot /kɔt/ <n>\nKatze\n'),
    ('tlen', 'tlen /tlɛn/ <n>\nSauerstoff\n'),
]


class CheckListTest(unittest.TestCase):
    GOOD = 'domek\nkotek\nłódka\nżuk\n'   # żuk: three letters, but five bytes

    def problems(self, text, **kw):
        limits = dict(min_words=1, max_words=10, min_five=1)
        limits.update(kw)
        return check_list.check(text.encode('utf-8') if isinstance(text, str) else text,
                                **limits)

    def test_good_list(self):
        self.assertEqual(self.problems(self.GOOD), [])

    def test_bad_lists(self):
        cases = [
            ('q is the file separator', 'kotek\nquiz\n', "outside the Polish alphabet: 'q'"),
            ('v is not Polish', 'kotek\nvoda\n', "outside the Polish alphabet: 'v'"),
            ('x is not Polish', 'kotek\nxero\n', "outside the Polish alphabet: 'x'"),
            ('capital letter', 'Kotek\nkotek\n', "outside the Polish alphabet: 'K'"),
            ('space inside', 'kotek\nkot ek\n', "outside the Polish alphabet: ' '"),
            ('three bytes', 'kot\nkotek\n', "line 1: 'kot' is shorter than 4 bytes"),
            ('fourteen bytes', 'kotek\nprześcieradło\n', 'longer than 13 bytes'),
            ('repeat', 'kotek\nkotek\n', "line 2: 'kotek' repeats line 1"),
            ('order', 'łódka\nkotek\n', "line 2: 'kotek' is out of order"),
            ('empty line', 'kotek\n\nłódka\n', 'line 2: empty line'),
            ('no final line feed', 'kotek\nłódka', 'last line has no line feed'),
            ('no five-letter word', 'domy\nżółw\n', '0 five-letter words'),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                found = self.problems(text)
                self.assertTrue(any(expected in p for p in found), found)

    def test_review_lists_and_size(self):
        self.assertIn("line 2: 'kotek' is on the exclusion list",
                      self.problems(self.GOOD, excluded={'kotek'}))
        self.assertIn("added word missing: 'piesek'",
                      self.problems(self.GOOD, added={'piesek', 'domek'}))
        self.assertIn('4 words; the base needs 5 to 10',
                      self.problems(self.GOOD, min_words=5))
        self.assertIn('4 words; the base needs 1 to 3',
                      self.problems(self.GOOD, max_words=3))
        self.assertEqual(['not UTF-8 at byte 2'], self.problems(b'ko\xfftek\n'))

    def test_banned_kinds(self):
        cases = [
            ('samobójstwo', 'suicide'), ('samobójczyni', 'suicide'),
            ('szubienica', 'executions'), ('kaci', 'executions'), ('tortury', 'executions'),
            ('narkotyki', 'drugs'), ('narkomanka', 'drugs'), ('prochy', 'drugs'),
            ('pijaństwo', 'drunkenness'), ('pijacy', 'drunkenness'), ('wódka', 'drunkenness'),
            ('gęby', 'insults'), ('gnój', 'insults'), ('wariatka', 'insults'),
            ('zwłoki', 'dead bodies'), ('trupy', 'dead bodies'),
            # innocent words that share a stem
            ('zwłoka', None), ('wodopój', None), ('antykwariat', None), ('pijawka', None),
            ('kanalizacja', None), ('szmatka', None), ('champion', None), ('katar', None),
            ('proch', None), ('trupa', None),
        ]
        for word, kind in cases:
            with self.subTest(word):
                self.assertEqual(check_list.banned_kind(word), kind)
        found = self.problems('domek\nkotek\nnarkotyk\n')
        self.assertIn("line 3: 'narkotyk' is a word of drugs", found)

    def test_board_list(self):
        # łódka: five letters in seven bytes, dealt like the rest
        self.assertEqual(self.problems(self.GOOD, board={'domek', 'kotek', 'łódka'}), [])
        self.assertEqual(self.problems(self.GOOD, board={'domek', 'kotek'}),
                         ["line 3: 'łódka' is dealt onto the board but not on the reviewed "
                          "board list"])

    def test_shipped_list(self):
        path = os.path.join(HERE, 'slowa.txt')
        with open(path, 'rb') as f:
            data = f.read()
        problems = check_list.check(
            data, check_list.review_words(os.path.join(HERE, 'wykluczone.txt')),
            check_list.review_words(os.path.join(HERE, 'dodane.txt')),
            board=check_list.review_words(os.path.join(HERE, 'plansza.txt')))
        self.assertEqual(problems, [])
        words = set(data.decode('utf-8').split())
        # the plurals and everyday nouns players type first
        typed = ('buty oczy uszy ręce nogi palce jajka ziemniaki truskawki jabłka liście '
                 'kwiaty chmury kamienie mrówki ptaki ryby firanki pomidory ogórki banany '
                 'śliwki maliny wiśnie gruszki okna drzewa koty żaby').split()
        self.assertEqual([w for w in typed if w not in words], [])
        # bookish, technical or adult words that must never be dealt
        unfit = ('aneks awizo barok batat cnota dioda donos farsa fresk gotyk halka impet '
                 'kasta klomb krach lobby marża nabór napęd nasyp polot popyt reżim rewia '
                 'rygor saldo sedno skwar słota strop tężec ugoda wodór wykaz wymóg wzlot '
                 'zaćma zarys zasób żądza wódka piwko pijak biust afera getto stypa '
                 'syfon').split()
        self.assertEqual([w for w in unfit if w in words], [])
        board = check_list.review_words(os.path.join(HERE, 'plansza.txt'))
        self.assertEqual([w for w in unfit if w in board], [])
        self.assertEqual([w for w in board if check_list.banned_kind(w)], [])


class FreedictTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        write_dictd(self.tmp.name, 'freedict-pol-eng', ENGLISH)
        write_dictd(self.tmp.name, 'freedict-pol-deu', GERMAN)
        self.counts, self.labels, self.ndicts = build_list.load_freedict(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def test_counts_nouns_only(self):
        self.assertEqual(self.ndicts, 2)
        self.assertEqual(self.counts['kot'], 2)
        self.assertEqual(self.counts['ręka'], 1)   # two pronunciations on its line
        self.assertNotIn('biegać', self.counts)

    def test_senses(self):
        cases = [
            ('kot', 'everyday'),      # potocznie, zoologia
            ('krowa', 'everyday'),    # one contemptuous sense does not drop it
            ('cipa', 'offensive'),
            ('aoryst', 'technical'),
            ('nieznane', 'technical'),
        ]
        for word, kind in cases:
            with self.subTest(word):
                self.assertEqual(build_list.classify(word, self.labels), kind)
        self.assertTrue(build_list.has_offensive_sense('krowa', self.labels))
        self.assertFalse(build_list.has_offensive_sense('kot', self.labels))
        # labels nested inside another label are read too
        self.assertIn('gwara', self.labels['cipa'][0][0])
        self.assertTrue(build_list.is_narrow('tlen', self.labels))
        self.assertFalse(build_list.is_narrow('kot', self.labels))


MORF = """\
chory\tchory\tadj:sg:nom.voc:m1.m2.m3:pos
chory\tchory\tsubst:sg:nom:m1
chorego\tchory\tsubst:sg:gen.acc:m1
drzwi\tdrzwi\tsubst:pl:nom:p2+subst:pl:acc:p2
kotek\tkotek\tsubst:sg:nom:m2
kotek\tkotka\tsubst:pl:gen:f
kotka\tkotek\tsubst:sg:gen:m2+subst:sg:acc:m2
kotka\tkotka\tsubst:sg:nom:f
kotki\tkotek\tsubst:pl:nom.acc.voc:m2
kotki\tkotka\tsubst:pl:nom.acc.voc:f+subst:sg:gen:f
kotku\tkotek\tsubst:sg:loc:m2
miał\tmiał\tsubst:sg:nom:m3
miał\tmieć\tverb:praet:sg:m1.m2.m3:ter:imperf
miału\tmiał\tsubst:sg:gen:m3
miłe\tmiły\tadj:pl:nom:n1:pos
zdjęcie\tzdjęcie\tsubst:sg:nom:n2
zdjęcie\tzdjąć\tger:sg:nom:n2:perf:aff
Warszawa\tWarszawa\tsubst:sg:nom:f
"""


class MorfologikTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.tmp.name, 'dump.tsv')
        with open(self.path, 'w', encoding='utf-8') as f:
            f.write(MORF)

    def tearDown(self):
        self.tmp.cleanup()

    def test_dump(self):
        ranked = ['miał', 'zdjęcie', 'kotek', 'miału', 'kotka', 'kotku']
        nouns, readings, adjectival, hits, plural_of, _, _ = build_list.load_morfologik(
            self.path, set(ranked), {'kotek', 'kotka', 'kotku', 'drzwi'},
            plural_forms={'kotki', 'kotku', 'kotek', 'miłe'})
        self.assertEqual(set(nouns), {'chory', 'drzwi', 'kotek', 'kotka', 'miał',
                                      'zdjęcie', 'Warszawa'})
        self.assertEqual(nouns['drzwi'], {'p2'})
        self.assertEqual(adjectival, {'chory'})
        self.assertEqual(hits['kotek'], 3)   # kotek, kotka, kotku all count for it
        self.assertEqual(hits['kotka'], 2)
        self.assertEqual(readings['miał'], {('miał', 'subst'), ('mieć', 'verb')})
        # only nominative plurals of nouns: not "kotku" (locative), "kotek"
        # (genitive plural of kotka) or the adjective "miłe"
        self.assertEqual(plural_of, {'kotki': {'kotek', 'kotka'}})

        ranks, homographs = build_list.credit_ranks(ranked, readings)
        # miał: its nominative is a verb form, so only "miału" (#3) counts;
        # zdjęcie: the gerund reading is no rival; kotek and kotka share forms,
        # so only the unshared "kotku" counts
        self.assertEqual(ranks, {'zdjęcie': 1, 'miał': 3, 'kotek': 5})
        self.assertEqual(homographs, {'miał': 0})


# Forms in byte order, as the dictionary's automaton lists them.
PLURAL_MORF = """\
gruszek\tgruszka\tsubst:pl:gen:f
gruszka\tgruszka\tsubst:sg:nom:f
gruszki\tgruszka\tsubst:pl:nom.acc.voc:f+subst:sg:gen:f
kot\tkot\tsubst:sg:nom:m2
kotami\tkot\tsubst:pl:inst:m2
kotowie\tkot\tsubst:pl:nom.voc:m1
koty\tkot\tsubst:pl:nom.acc.voc:m2
kotów\tkot\tsubst:pl:gen:m2
lew\tlew\tsubst:sg:nom:m2
lewy\tlew\tsubst:pl:nom:m2
lewy\tlewy\tadj:sg:nom:m1:pos
lwami\tlew\tsubst:pl:inst:m2
lwy\tlew\tsubst:pl:nom.acc.voc:m2
pies\tpies\tsubst:sg:nom:m2
psami\tpies\tsubst:pl:inst:m2
psowie\tpies\tsubst:pl:nom.voc:m1
psy\tpies\tsubst:pl:nom.acc.voc:m2
ryba\tryba\tsubst:sg:nom:f
rybach\tryba\tsubst:pl:loc:f
ryby\tryba\tsubst:pl:nom.acc.voc:f+subst:sg:gen:f
życia\tżycie\tsubst:pl:nom.acc.voc:n2+subst:sg:gen:n2
życie\tżycie\tsubst:sg:nom:n2
"""


class PluralTest(unittest.TestCase):
    """Which plural a noun gets, and in what order plurals fill the room."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        path = os.path.join(self.tmp.name, 'dump.tsv')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(PLURAL_MORF)
        # lewy and życia are frequent only as an adjective and a genitive
        ranked = ['psy', 'lewy', 'kotów', 'życia', 'rybach']
        self.ranks = {form: rank for rank, form in enumerate(ranked)}
        self.web = {'koty', 'kotowie', 'lwy', 'lwami', 'gruszki', 'gruszek', 'ryby', 'psowie'}
        _, _, _, _, _, self.plurals, self.use = build_list.load_morfologik(
            path, set(ranked), self.web, form_ranks=self.ranks)

    def tearDown(self):
        self.tmp.cleanup()

    def test_use_counts_only_forms_that_are_plural_alone(self):
        self.assertEqual(self.use['kot'], [2, 2])      # kotów ranked; koty, kotowie on the web
        self.assertEqual(self.use['ryba'], [4, 0])     # rybach, not ryby (also genitive)
        self.assertEqual(self.use['gruszka'], [None, 1])
        self.assertEqual(self.use['lew'], [None, 2])   # lwami, lwy
        self.assertNotIn('życie', self.use)            # życia is also a genitive
        self.assertEqual(self.plurals['lew'], {'lewy': False, 'lwy': True})

    def test_plural_form(self):
        cases = [
            ('kot', 'koty'),        # both on the web: the shorter, not the old kotowie
            ('lew', None),          # lwy, too short; never lewy, an adjective first
            ('pies', None),         # psy is too short; psowie is no substitute
            ('ryba', 'ryby'),
            ('życie', 'życia'),
            ('gruszka', 'gruszki'),
        ]
        for lemma, form in cases:
            with self.subTest(lemma):
                self.assertEqual(build_list.plural_form(lemma, self.plurals, self.ranks,
                                                        self.web), form)

    def test_order(self):
        points = {'gruszka': 20, 'lew': 10, 'życie': 5}
        ranked = build_list.rank_plurals(
            ['gruszka', 'kot', 'lew', 'pies', 'ryba', 'życie', 'ryby'], self.plurals,
            self.use, self.ranks, self.web, lambda w: points.get(w, 0))
        # kot by the rank of its plural use, then by points; ryby is already
        # in the list; lew and pies have no usable plural
        self.assertEqual([form for form, _, _ in ranked], ['koty', 'gruszki', 'życia'])
        self.assertEqual(ranked[0], ('koty', 'kot', 'plural, subtitles #2'))


class SelectTest(unittest.TestCase):
    def test_thresholds(self):
        labels = {w: [(frozenset({''}), '')] for w in
                  ('kotek', 'domki', 'łódka', 'wieloryb', 'chory', 'zdjęcie')}
        labels['bigos'] = [(frozenset({'wulgarnie'}), '')]
        labels['tlenek'] = [(frozenset({'chemia'}), 'związek chemiczny')]
        nouns = dict.fromkeys(list(labels) + ['Warszawa', 'kot', 'pies'], {'m3'})
        counts = dict.fromkeys(nouns, 16)
        counts['pies'] = 0
        ranks = {'tlenek': 100, 'pies': 5, 'Warszawa': 1}
        low = build_list.MIN_SCORE_FIVE - 1
        counts.update({'domki': low, 'wieloryb': low})
        chosen = build_list.select(nouns, {'chory'}, ranks, counts, {}, labels)
        self.assertEqual(set(chosen), {'kotek', 'łódka', 'wieloryb', 'zdjęcie', 'tlenek'})
        # five letters need more points: domki (5) is out, wieloryb (8) in;
        # łódka has five letters in seven bytes
        self.assertEqual(build_list.letter_count('łódka'), 5)
        self.assertTrue(chosen['tlenek'].startswith('subtitles'))


class EndToEndTest(unittest.TestCase):
    def run_build(self, excluded, added, board='drzwi\nkotek\nkotki\n', limit=None):
        tmp = self.tmp.name
        files = {'dump.tsv': MORF, 'freq.json': json.dumps(['miału', 'kotku', 'zdjęcie']),
                 'web.txt': 'KOTEK\nkotka\nkotki\nmiału\n', 'out.txt': '',
                 'wykluczone.txt': excluded, 'dodane.txt': added, 'plansza.txt': board}
        for name, text in files.items():
            with open(os.path.join(tmp, name), 'w', encoding='utf-8') as f:
                f.write(text)
        write_dictd(tmp, 'freedict-pol-eng', [
            ('kotek', 'kotek /ˈkɔtɛk/ <n>\nkitten\n(zdrobniale) od: kot\n'),
            ('miał', 'miał /mʲjaw/ <n>\ndust\ndrobne cząstki\n'),
            ('zdjęcie', 'zdjęcie /ˈzdjɛ̃ɲʨ̑ɛ/ <n>\nphoto\nobraz\n')])
        err = io.StringIO()
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
            status = build_list.main([
                '--morf', os.path.join(tmp, 'dump.tsv'), '--dictd', tmp,
                '--freq', os.path.join(tmp, 'freq.json'), '--web', os.path.join(tmp, 'web.txt'),
                '--excluded', os.path.join(tmp, 'wykluczone.txt'),
                '--added', os.path.join(tmp, 'dodane.txt'),
                '--board', os.path.join(tmp, 'plansza.txt'),
                '--out', os.path.join(tmp, 'out.txt')]
                + (['--limit', str(limit)] if limit else []))
        with open(os.path.join(tmp, 'out.txt'), encoding='utf-8') as f:
            return status, f.read(), err.getvalue()

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.tmp.cleanup()

    def test_review_lists_apply(self):
        status, out, _ = self.run_build('miał  # coal dust: too rare\n',
                                        '# reviewed\ndrzwi\nkotki  # a plural\n')
        self.assertEqual(status, 0)
        self.assertEqual(out, 'drzwi\nkotek\nkotki\nzdjęcie\n')

    def test_board_list_and_room(self):
        # kotek's plural kotki is in the web list: a countable noun, so its
        # plural fills the room left, when the board list has it (five letters)
        cases = [
            ('room for the plural', dict(limit=4), 'kotek\nkotki\nzdjęcie\n'),
            ('no room left', dict(limit=2), 'kotek\nzdjęcie\n'),
            ('plural not reviewed for the board', dict(board='kotek\n'), 'kotek\nzdjęcie\n'),
            ('singular not reviewed: nor its plural', dict(board='kotki\n'), 'zdjęcie\n'),
        ]
        for name, kw, expected in cases:
            with self.subTest(name):
                status, out, _ = self.run_build('miał\n', '', **kw)
                self.assertEqual(status, 0)
                self.assertEqual(out, expected)

    def test_bad_review_lines_fail(self):
        cases = [
            ('not a noun', '', 'pisać\n',
             'dodane.txt:1: neither a noun lemma nor the plural of one: pisać'),
            ('a case form, not a plural', '', 'kotku\n',
             'dodane.txt:1: neither a noun lemma nor the plural of one: kotku'),
            ('too short', '', 'kot\n', 'dodane.txt:1: not a usable word: kot'),
            ('both lists', 'drzwi\n', 'drzwi\n', 'dodane.txt:1: also excluded: drzwi'),
            ('twice', 'miał\nmiał\n', '', 'wykluczone.txt:2: listed twice: miał'),
        ]
        for name, excluded, added, message in cases:
            with self.subTest(name):
                status, out, err = self.run_build(excluded, added)
                self.assertEqual(status, 1)
                self.assertIn(message, err)
                self.assertEqual(out, '')
        board_cases = [
            ('a five-letter word added but not reviewed', 'kotek\n', '',
             'dodane.txt:1: a five-letter word not on the board list: drzwi'),
            ('not five letters', 'zdjęcie\n', '',
             'plansza.txt:1: not a five-letter word: zdjęcie'),
            ('on the board and excluded', 'kotek\n', 'kotek\n',
             'plansza.txt:1: also excluded: kotek'),
        ]
        for name, board, excluded, message in board_cases:
            with self.subTest(name):
                status, out, err = self.run_build(excluded, 'drzwi\n', board=board)
                self.assertEqual(status, 1)
                self.assertIn(message, err)
                self.assertEqual(out, '')


if __name__ == '__main__':
    unittest.main()
