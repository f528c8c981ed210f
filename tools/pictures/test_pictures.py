#!/usr/bin/python3
"""Tests of the catalogue tools: run with
    /usr/bin/python3 -m unittest discover -s tools/pictures -p 'test_*.py'
"""
import io
import os
import struct
import sys
import tempfile
import unittest
import zlib

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build  # noqa: E402
import catalogue  # noqa: E402
import check_catalogue  # noqa: E402
import contact_sheets  # noqa: E402
import draw  # noqa: E402
import puzzle  # noqa: E402
import rcc  # noqa: E402
import render  # noqa: E402

GOOD = 'slon/Zwierzęta/Jakie to zwierzę?/Słoń/słoń/slon/'


class RecordLineTest(unittest.TestCase):
    def test_good_lines_pass(self):
        for line in (GOOD, 'a/b/c/Wieża Eiffla/wieża eiffla/wieza eiffla/', 'id/x/y/Rower/rower/rower/'):
            with self.subTest(line=line):
                problems, fields = check_catalogue.check_line(line)
                self.assertEqual(problems, [])
                self.assertEqual(len(fields), 6)

    def test_bad_lines_are_reported(self):
        cases = [
            ('slon/Zwierzęta/Jakie?/Słoń/słoń/slon', '5 "/"'),
            ('slon/Zwierzęta/Jakie?/Słoń/słoń/slon//', '7 "/"'),
            ('slon/Zwierzęta/Jakie?/Słoń/słoń/slon/uwaga', 'text after'),
            ('slon/Zwierzęta/Jakie?/Słoń/słoń/slon/\r', 'carriage return'),
            ('slon//Jakie?/Słoń/słoń/slon/', 'empty caption'),
            ('slon/Zwierzęta/Jakie?//słoń/slon/', 'empty answer'),
            ('slon/Zwierzęta/Jakie?/Słoń/Słoń/slon/', 'form 4'),
            ('slon/Zwierzęta/Jakie?/Słoń/słoń /slon /', 'form 4'),
            ('a/b/c/Wieża Eiffla/wieża  eiffla/wieza  eiffla/', 'form 4'),
            ('a/b/c/T-shirt/t-shirt/t-shirt/', 'form 4'),
            ('a/b/c/F1/f1/f1/', 'form 4'),
            ('slon/Zwierzęta/Jakie?/Słoń/słoń/słoń/', 'form 5'),
            ('slon/Zwierzęta/Jakie?/Słoń/słoń/slonik/', 'without Polish letters'),
            ('kot/Zwierzęta/Jakie?/Kot/kot//', 'empty form 5'),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                problems, _ = check_catalogue.check_line(line)
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_strip_polish_maps_all_nine_letters(self):
        self.assertEqual(catalogue.strip_polish('ąćęłńóśźż zażółć'), 'acelnoszz zazolc')


def write_media(root, lines, size=(560, 400), fmt='JPEG'):
    os.makedirs(os.path.join(root, 'obrazki'), exist_ok=True)
    with open(os.path.join(root, 'data.txt'), 'w', encoding='utf-8', newline='') as f:
        f.write(''.join(l + '\n' for l in lines))
    for n in range(len(lines)):
        Image.new('RGB', size, (90, 120, 150)).save(os.path.join(root, 'obrazki', '%d.jpg' % n), fmt)


def thirteen():
    words = ['kot', 'pies', 'koza', 'lis', 'wilk', 'mysz', 'sowa', 'kura', 'byk', 'owca', 'koń', 'żaba', 'jeż']
    return ['w%d/Zwierzęta/Jakie to zwierzę?/%s/%s/%s/' % (i, w.capitalize(), w, catalogue.strip_polish(w))
            for i, w in enumerate(words)]


class MediaFolderTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def messages(self):
        return [(n, m) for n, m in check_catalogue.check(self.root)]

    def test_thirteen_good_records_pass(self):
        write_media(self.root, thirteen())
        self.assertEqual(self.messages(), [])

    def test_missing_line_feed_after_last_line_is_fine(self):
        write_media(self.root, thirteen())
        path = os.path.join(self.root, 'data.txt')
        with open(path, 'rb') as f:
            data = f.read()
        with open(path, 'wb') as f:
            f.write(data.rstrip(b'\n'))
        self.assertEqual(self.messages(), [])

    def test_problems_carry_their_line_numbers(self):
        lines = thirteen()
        lines[3] = lines[3].replace('/Lis/lis/lis/', '/Kot/kot/kot/')
        lines[5] = lines[5].replace('Zwierzęta', 'Zwierzęta z całego świata')
        lines[7] = lines[7].replace('Jakie to zwierzę?', 'Jakie to zwierzę? ' * 4)
        write_media(self.root, lines)
        os.remove(os.path.join(self.root, 'obrazki', '9.jpg'))
        got = self.messages()
        self.assertIn(4, [n for n, m in got if 'already used on line 1' in m])
        self.assertIn(6, [n for n, m in got if 'caption' in m and 'px wide' in m])
        self.assertIn(8, [n for n, m in got if 'clue' in m and 'px wide' in m])
        self.assertIn(10, [n for n, m in got if 'missing' in m])
        self.assertEqual(len(got), 4, got)

    def test_pictures_must_be_560_by_400_jpeg(self):
        for size, fmt, expected in (((600, 400), 'JPEG', 'not 560x400'), ((560, 400), 'PNG', 'not JPEG')):
            with self.subTest(size=size, fmt=fmt):
                write_media(self.root, thirteen(), size=size, fmt=fmt)
                got = self.messages()
                self.assertEqual(len(got), 13)
                self.assertTrue(all(expected in m for _, m in got), got)

    def test_undecodable_picture(self):
        write_media(self.root, thirteen())
        with open(os.path.join(self.root, 'obrazki', '2.jpg'), 'wb') as f:
            f.write(b'\xff\xd8\xff\xe0 not really a picture')
        got = self.messages()
        self.assertEqual([n for n, _ in got], [3])
        self.assertIn('cannot be decoded', got[0][1])

    def test_fewer_than_thirteen_records(self):
        write_media(self.root, thirteen()[:12])
        self.assertEqual(self.messages(), [(0, '12 records, the game needs at least 13')])

    def test_command_exit_status(self):
        write_media(self.root, thirteen())
        with open(os.devnull, 'w') as null:
            old, sys.stdout = sys.stdout, null
            try:
                self.assertEqual(check_catalogue.main([self.root]), 0)
                os.remove(os.path.join(self.root, 'obrazki', '0.jpg'))
                self.assertEqual(check_catalogue.main([self.root]), 1)
            finally:
                sys.stdout = old


class ContactSheetTest(unittest.TestCase):
    def test_every_record_lands_on_a_sheet_in_order(self):
        with tempfile.TemporaryDirectory() as root:
            lines = thirteen()
            write_media(root, lines)
            # record 12 gets a picture of its own colour, to be found on the last sheet
            Image.new('RGB', (560, 400), (230, 0, 0)).save(os.path.join(root, 'obrazki', '12.jpg'))
            out = os.path.join(root, 'sheets')
            with open(os.devnull, 'w') as null:
                old, sys.stdout = sys.stdout, null
                try:
                    contact_sheets.main([out, '--media', root, '--per', '5', '--cols', '5', '--thumb', '70'])
                finally:
                    sys.stdout = old
            self.assertEqual(sorted(os.listdir(out)), ['katalog-000.jpg', 'katalog-005.jpg', 'katalog-010.jpg'])
            with Image.open(os.path.join(out, 'katalog-010.jpg')) as last:
                box = red_box(last)
            self.assertIsNotNone(box)
            cell = 70 + 8                           # the third cell of the row holds record 12
            self.assertAlmostEqual(box[0], 2 * cell + 4, delta=2)
            self.assertAlmostEqual(box[2] - box[0], 70, delta=2)


HEADER = '\t'.join(catalogue.COLUMNS)


def row(ident='slon', typed='słoń', ascii_='slon', answer='Słoń', more=''):
    return '\t'.join([ident, 'pkg', 'a/b.svg', 'GPL-2+', 'Ktoś', '', '', 'Zwierzęta', 'Jakie?', answer, typed, ascii_,
                      more])


class CatalogueTableTest(unittest.TestCase):
    def read(self, *rows):
        with tempfile.NamedTemporaryFile('w', suffix='.tsv', delete=False, encoding='utf-8') as f:
            f.write(HEADER + '\n' + ''.join(r + '\n' for r in rows))
        self.addCleanup(os.remove, f.name)
        return catalogue.read_catalogue(f.name)

    def test_good_table(self):
        rows = self.read(row(more='słonik/słoń indyjski'), '# a comment line', row('kot', 'kot', 'kot', 'Kot', 'kotek'))
        self.assertEqual([r['typed'] for r in rows], ['słoń', 'kot'])
        self.assertEqual([catalogue.more_answers(r) for r in rows], [['słonik', 'słoń indyjski'], ['kotek']])

    def test_further_answers_are_written_by_record_number(self):
        rows = self.read(row(), row('kot', 'kot', 'kot', 'Kot', 'kotek/kocur'), row('pies', 'pies', 'pies', 'Pies'))
        lines = [l for l in build.extra_answers_text(rows).split('\n') if l and not l.startswith('#')]
        self.assertEqual(lines, ['1/kotek/kocur/'])

    def test_bad_tables(self):
        cases = [
            ((row(), row('slon2')), "'słoń' also answers line 2"),
            ((row(), row(answer='Kot', ident='slon')), "id 'slon' already used"),
            ((row(ident='słoń'),), 'not plain ASCII'),
            ((row(typed='Słoń'),), 'form 4'),
            ((row(ascii_='slonn'),), 'without Polish letters'),
            ((row(answer='Słoń/Słonik'),), '"/" in answer'),
            ((row() + '\textra',), 'columns'),
            ((row(more='słonik//słoniątko'),), 'single "/"'),
            ((row(more='Słonik'),), "further answer 'Słonik'"),
            ((row(), row('kot', 'kot', 'kot', 'Kot', 'słoń')), "'słoń' also answers line 2"),
            ((row(), row('kot', 'kot', 'kot', 'Kot', 'słon')), "'slon' also answers line 2"),
            ((row('los', 'łoś', 'los', 'Łoś'), row('los2', 'los', 'los', 'Los')), "'los' also answers line 2"),
        ]
        for rows, expected in cases:
            with self.subTest(expected=expected):
                with self.assertRaises(catalogue.CatalogueError) as cm:
                    self.read(*rows)
                self.assertIn(expected, str(cm.exception))


def make_rcc(files, compress=()):
    """A minimal version 3 bundle holding files under one folder 'res'."""
    names = b''
    name_off = {}
    for n in ['res'] + sorted(files):
        name_off[n] = len(names)
        enc = n.encode('utf-16-be')
        names += struct.pack('>HI', len(n), 0) + enc
    data = b''
    data_off = {}
    for n in sorted(files):
        payload = files[n]
        flags = 0
        if n in compress:
            payload = struct.pack('>I', len(payload)) + zlib.compress(payload)
            flags = rcc.FLAG_ZLIB
        data_off[n] = (len(data), flags)
        data += struct.pack('>I', len(payload)) + payload
    def node(name_offset, flags, a, b):
        return struct.pack('>IHII', name_offset, flags, a, b) + b'\0' * 8
    tree = node(0, rcc.FLAG_DIR, 1, 1) + node(name_off['res'], rcc.FLAG_DIR, len(files), 2)
    for n in sorted(files):
        off, flags = data_off[n]
        tree += struct.pack('>IHHHI', name_off[n], flags, 0, 0, off) + b'\0' * 8
    head = 24
    return (b'qres' + struct.pack('>IIIII', 3, head, head + len(tree), head + len(tree) + len(data), 0)
            + tree + data + names)


class RccTest(unittest.TestCase):
    def test_reads_plain_and_compressed_files(self):
        files = {'a.txt': b'plain bytes', 'b.svg': b'<svg>' + b'x' * 500 + b'</svg>'}
        got = rcc.entries(make_rcc(files, compress={'b.svg'}))
        self.assertEqual(got, {'/res/a.txt': files['a.txt'], '/res/b.svg': files['b.svg']})

    def test_rejects_other_files(self):
        with self.assertRaises(rcc.RccError):
            rcc.entries(b'PK\x03\x04 a zip file')
        broken = make_rcc({'a.txt': b'0123456789'})[:-40]  # cut into the data
        with self.assertRaises((rcc.RccError, struct.error, UnicodeDecodeError)):
            rcc.entries(broken)


def red_box(im):
    """Bounding box of the strongly red pixels."""
    r, g, b = im.convert('RGB').split()
    mask = Image.eval(r, lambda v: 255 if v > 200 else 0)
    mask = Image.composite(mask, Image.new('L', im.size), Image.eval(g, lambda v: 255 if v < 60 else 0))
    return mask.getbbox()


class RenderTest(unittest.TestCase):
    def test_cutout_is_cropped_scaled_and_not_stretched(self):
        src = Image.new('RGBA', (300, 200), (0, 0, 0, 0))
        ImageDraw.Draw(src).ellipse((20, 30, 120, 130), fill=(230, 0, 0, 255))
        out = render.compose(src, {})
        self.assertEqual(out.size, (560, 400))
        l, t, r, b = red_box(out)
        self.assertAlmostEqual(r - l, b - t, delta=3)          # still round
        self.assertAlmostEqual(b - t, 400 - 2 * 16, delta=3)    # fills the height within the margin
        self.assertAlmostEqual((l + r) / 2, 280, delta=3)       # centred

    def test_wide_photo_is_shown_whole(self):
        src = Image.new('RGBA', (900, 300), (20, 200, 20, 255))
        d = ImageDraw.Draw(src)
        d.rectangle((400, 100, 499, 199), fill=(230, 0, 0, 255))
        d.rectangle((0, 0, 9, 299), fill=(230, 0, 0, 255))     # a stripe at the far left edge
        out = render.compose(src, {})
        self.assertEqual(out.size, (560, 400))
        l, t, r, b = red_box(out)
        self.assertEqual(l, 0)                                  # the left edge was not cut away
        self.assertLess(t, 200 - 60)
        square = red_box(out.crop((100, 0, 460, 400)))
        self.assertAlmostEqual(square[2] - square[0], square[3] - square[1], delta=2)
        # above and below the picture lies a plain ground, not a blurred copy of it
        for band in ((0, 0, 560, t - 12), (0, b + 12, 560, 400)):
            with self.subTest(band=band):
                r, g, _ = (c.getextrema() for c in out.crop(band).split()[:3])
                self.assertLess(g[1], 100)                      # none of the picture's green
                self.assertLess(r[1], 100)                      # none of its red

    def test_photo_shown_whole_keeps_a_margin_on_a_chosen_ground(self):
        src = Image.new('RGBA', (300, 600), (230, 0, 0, 255))   # tall: shown whole
        out = render.compose(src, {'margin': '20', 'bg': '0000ff', 'bg2': '0000ff'})
        l, t, r, b = red_box(out)
        self.assertEqual((t, 400 - b), (20, 20))
        self.assertAlmostEqual((r - l) * 2, b - t, delta=2)
        self.assertGreater(out.getpixel((10, 200))[2], 200)     # the ground is the chosen blue

    def test_photo_near_seven_to_five_is_cropped_to_fill(self):
        src = Image.new('RGBA', (600, 400), (230, 0, 0, 255))  # 3:2, needs only a light crop
        out = render.compose(src, {})
        self.assertEqual(red_box(out), (0, 0, 560, 400))

    def test_options(self):
        self.assertEqual(render.parse_opts(' fx=0.2; fill ;bg=ffffff'), {'fx': '0.2', 'fill': '', 'bg': 'ffffff'})
        with self.assertRaises(ValueError):
            render.compose(Image.new('RGBA', (10, 10)), {'bg': 'blue'})


class PuzzleTest(unittest.TestCase):
    def test_pieces_go_back_where_they_came_from(self):
        whole = Image.new('RGBA', (200, 100))
        for x in range(200):
            for y in range(100):
                whole.putpixel((x, y), (x, y * 2, (x + y) % 256, 255))
        pieces, board = {}, []
        for i, (l, t) in enumerate(((0, 0), (100, 0), (0, 50), (100, 50))):
            name = 'p%d.png' % i
            buf = io.BytesIO()
            whole.crop((l, t, l + 100, t + 50)).save(buf, 'PNG')
            pieces[name] = buf.getvalue()
            board.append('{ "pixmapfile" : "image/%s", "x" : "%.3f", "y" : "%.3f" }' % (name, (l + 50) / 200, (t + 25) / 100))
        text = '{ "pixmapfile": "image/bg.svg", "width": 200, "height": 100 },' + ','.join(board)
        got = puzzle.assemble(text, pieces.__getitem__)
        self.assertEqual(got.size, (200, 100))
        self.assertEqual(list(got.getdata()), list(whole.getdata()))


class CreditsTest(unittest.TestCase):
    PACKAGES = {'pkg': {'package': 'pkg', 'licence': 'GPL-2+', 'authors': 'Zespół', 'note': ''}}

    def credit_row(self, path, licence, opts='', answer='Słoń'):
        return {'package': 'pkg', 'path': path, 'licence': licence, 'opts': opts,
                'answer': answer, 'author': 'Ktoś', 'origin': ''}

    def text(self, *rows):
        return build.credits_text(list(rows), self.PACKAGES, {'pkg': '1.0-1'})

    def test_each_record_names_its_file_licence_address_and_changes(self):
        cases = [
            ('a/slon.svg', 'GPL-2+', '', 'https://www.gnu.org/licenses/', 'rendered from vector file, fitted'),
            ('b.rcc:/res/kot.webp', 'CC-BY-SA-4.0', 'box=0,0,1,0.9',
             'https://creativecommons.org/licenses/by-sa/4.0/', 'cut, fitted'),
            ('b.rcc:/res/puzzle/board.qml', 'GPL-3+', '', 'https://www.gnu.org/licenses/',
             'assembled from jigsaw pieces, fitted'),
            ('c/photo.jpg', 'CC-BY-2.0', 'fx=0.3', 'https://creativecommons.org/licenses/by/2.0/', 'fitted'),
        ]
        for path, licence, opts, url, done in cases:
            with self.subTest(path=path):
                lines = self.text(self.credit_row(path, licence, opts)).split('\n')
                at = next(i for i, l in enumerate(lines) if l.startswith('  0 Słoń:'))
                self.assertIn('%s (%s)' % (licence, url), lines[at])
                self.assertEqual(lines[at + 1].strip(), 'source /%s; %s' % (path, done))
                self.assertIn('  %s: %s' % (licence, url), lines)   # the table of licences

    def test_public_domain_needs_no_address_but_unknown_licences_stop_the_build(self):
        text = self.text(self.credit_row('a.svg', 'public domain'))
        self.assertIn('  0 Słoń: Ktoś; public domain\n', text)
        for licence in ('CC-BY-NC-4.0', 'GPL-1'):
            with self.subTest(licence=licence), self.assertRaises(SystemExit) as cm:
                self.text(self.credit_row('a.svg', licence))
            self.assertIn(licence, str(cm.exception))

    def test_shipped_catalogue_licences_all_have_an_address_or_are_public_domain(self):
        rows = catalogue.read_catalogue(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'catalogue.tsv'))
        for r in rows:
            with self.subTest(id=r['id']):
                self.assertTrue(build.licence_url(r['licence']) or r['licence'] == 'public domain', r['licence'])


if __name__ == '__main__':
    unittest.main()


class DrawingsTest(unittest.TestCase):
    def test_each_drawing_renders_a_picture_that_fills_its_page(self):
        for name in draw.DRAWINGS:
            with self.subTest(name=name):
                with tempfile.NamedTemporaryFile('w', suffix='.svg', delete=False, encoding='utf-8') as f:
                    f.write(draw.svg(name))
                self.addCleanup(os.remove, f.name)
                im = render.load(f.name)
                box = im.getchannel('A').getbbox()
                self.assertIsNotNone(box)
                # drawn to the edges of a good share of the page, not a speck
                self.assertGreater((box[2] - box[0]) * (box[3] - box[1]), 0.4 * im.width * im.height)
                self.assertGreater(len(set(im.convert('RGB').resize((40, 30)).getdata())), 20, 'more than a few flat colours')

    def test_an_unknown_drawing_is_refused(self):
        with self.assertRaises(SystemExit):
            draw.svg('no_such_drawing')

    def test_recolor_swaps_the_colours_of_a_drawing(self):
        sources = build.Sources({})
        self.addCleanup(lambda: __import__('shutil').rmtree(sources.tmp, ignore_errors=True))
        svg = '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20" fill="#848484"/></svg>'
        im = sources._svg(svg, {'recolor': '848484:5E9C48'})
        self.assertEqual(im.getpixel((10, 10))[:3], (0x5e, 0x9c, 0x48))
        self.assertEqual(sources._svg(svg, {}).getpixel((10, 10))[:3], (0x84, 0x84, 0x84))
