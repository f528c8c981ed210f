"""odslona-catalogue's picture sets: photos made by this script go through
add and import, and the pictures and records that come out are looked at;
every refused change must leave the set byte for byte as it was.

Run with ODSLONA_CATALOGUE_TOOL (the tool) and ODSLONA_SOURCE_DIR (for the
data folder's font) in the environment."""
import os
import resource
import signal
import subprocess
import tempfile
import unittest

from PIL import Image, ImageDraw

TOOL = os.environ["ODSLONA_CATALOGUE_TOOL"]
MEDIA = os.path.join(os.environ["ODSLONA_SOURCE_DIR"], "media")
RED, BLUE, GREEN, YELLOW = (220, 30, 30), (30, 40, 210), (120, 160, 90), (250, 240, 40)

# EXIF orientation -> the turn a viewer applies to the stored pixels; the
# stored image is the upright one turned back.
STORE_FOR_ORIENTATION = {
    1: None, 2: Image.Transpose.FLIP_LEFT_RIGHT, 3: Image.Transpose.ROTATE_180,
    4: Image.Transpose.FLIP_TOP_BOTTOM, 5: Image.Transpose.TRANSPOSE, 6: Image.Transpose.ROTATE_90,
    7: Image.Transpose.TRANSVERSE, 8: Image.Transpose.ROTATE_270,
}


def upright_photo():
    """A 12-megapixel 7:5 photo: red in the top left, yellow in the top
    right, blue in the bottom right, so that any turn or mirror shows."""
    im = Image.new("RGB", (4200, 3000), GREEN)
    draw = ImageDraw.Draw(im)
    draw.rectangle((0, 0, 1400, 1000), fill=RED)
    draw.rectangle((2800, 2000, 4199, 2999), fill=BLUE)
    draw.rectangle((3200, 0, 4199, 700), fill=YELLOW)
    return im


def subject(size, centre, radius):
    """A plain field with one detailed subject (a red disc with stripes) at
    `centre`: what a crop around the subject must keep."""
    im = Image.new("RGB", size, GREEN)
    draw = ImageDraw.Draw(im)
    x, y = centre
    draw.ellipse((x - radius, y - radius, x + radius, y + radius), fill=RED)
    for k in range(-radius, radius, radius // 5):
        draw.line((x + k, y - radius, x + k, y + radius), fill=(250, 240, 40), width=max(2, radius // 25))
    return im


def near(pixel, colour, tolerance=60):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def share_of(im, colour):
    data = im.convert("RGB").getdata()
    return sum(1 for p in data if near(p, colour)) / len(data)


class PictureSets(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.root, "xdg"), ODSLONA_MEDIA=MEDIA)
        self.sets = os.path.join(self.root, "xdg", "odslona", "zestawy")

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.root, name)

    def tool(self, *args, limit_bytes=None):
        def limited():
            # A file larger than the limit cannot be written: the disk is full
            # as far as the tool can tell.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit_bytes, limit_bytes))
        return subprocess.run([TOOL, *args], env=self.env, capture_output=True, text=True,
                              preexec_fn=limited if limit_bytes else None)

    def records(self, name="klasa"):
        with open(os.path.join(self.sets, name, "data.txt"), encoding="utf-8") as f:
            return f.read().splitlines()

    def picture(self, n, name="klasa"):
        with Image.open(os.path.join(self.sets, name, "obrazki", f"{n}.jpg")) as im:
            im.load()
            return im.copy()

    def snapshot(self):
        """Every file under the sets' folder with its bytes."""
        files = {}
        for folder, _, names in os.walk(self.sets):
            for name in names:
                full = os.path.join(folder, name)
                with open(full, "rb") as f:
                    files[os.path.relpath(full, self.sets)] = f.read()
        return files

    def save(self, im, name, **options):
        im.save(self.path(name), **options)
        return self.path(name)

    # ------------------------------------------------------------ add

    def test_exif_orientations_come_out_upright(self):
        for orientation, turn in STORE_FOR_ORIENTATION.items():
            with self.subTest(orientation=orientation):
                stored = upright_photo() if turn is None else upright_photo().transpose(turn)
                exif = Image.Exif()
                exif[0x0112] = orientation
                image = self.save(stored, f"o{orientation}.jpg", quality=90, exif=exif.tobytes())
                result = self.tool("add", f"o{orientation}", image, "--answer", "Zdjęcie")
                self.assertEqual(result.returncode, 0, result.stderr)
                out = self.picture(0, f"o{orientation}").convert("RGB")
                self.assertEqual(out.size, (560, 400))
                self.assertTrue(near(out.getpixel((40, 30)), RED), out.getpixel((40, 30)))
                self.assertTrue(near(out.getpixel((520, 370)), BLUE), out.getpixel((520, 370)))
                self.assertTrue(near(out.getpixel((520, 30)), YELLOW), out.getpixel((520, 30)))
                self.assertTrue(near(out.getpixel((40, 370)), GREEN), out.getpixel((40, 370)))

    def test_images_of_every_shape_and_kind(self):
        transparent = Image.new("RGBA", (1400, 1000), (0, 0, 0, 0))
        ImageDraw.Draw(transparent).rectangle((500, 350, 900, 650), fill=BLUE + (255,))
        cases = [
            # name, image, how it is checked
            ("wide, subject at the left", self.save(subject((5600, 1200), (300, 600), 250), "wide.jpg"),
             lambda im: self.assertGreater(share_of(im.crop((0, 0, 280, 400)), RED), 0.10)),
            ("tall, subject at the bottom", self.save(subject((1000, 5000), (500, 4700), 250), "tall.jpg"),
             lambda im: self.assertGreater(share_of(im, RED), 0.10)),
            ("PNG with transparency", self.save(transparent, "clear.png"),
             lambda im: (self.assertTrue(near(im.getpixel((10, 10)), (255, 255, 255), 10), im.getpixel((10, 10))),
                         self.assertTrue(near(im.getpixel((280, 200)), BLUE)))),
            ("WebP", self.save(subject((1400, 1000), (700, 500), 300), "photo.webp"),
             lambda im: self.assertGreater(share_of(im, RED), 0.10)),
        ]
        for n, (name, image, check) in enumerate(cases):
            with self.subTest(name):
                result = self.tool("add", "klasa", image, "--answer", f"obrazek {'abcdefgh'[n]}")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn("warning", result.stderr)
                out = self.picture(n).convert("RGB")
                self.assertEqual(out.size, (560, 400))
                check(out)
        self.assertEqual(len(self.records()), len(cases))

    def test_subject_at_the_side_survives_where_the_centre_would_cut_it(self):
        # The subject is wholly outside the centre's 7:5 window, which
        # would show no red at all; whole, the disc takes about 6%.
        image = self.save(subject((4200, 1000), (4000, 500), 190), "side.jpg")
        self.assertEqual(self.tool("add", "klasa", image, "--answer", "Kot").returncode, 0)
        self.assertGreater(share_of(self.picture(0), RED), 0.05)

    def test_tiny_image_is_taken_with_a_warning(self):
        image = self.save(Image.new("RGB", (120, 90), BLUE), "tiny.jpg")
        result = self.tool("add", "klasa", image, "--answer", "Mały")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("warning: " + image + ": only 120 x 90 pixels", result.stderr)
        self.assertEqual(self.picture(0).size, (560, 400))

    def test_the_record_is_made_from_the_answer(self):
        image = self.save(upright_photo(), "photo.jpg")
        result = self.tool("add", "klasa", image, "--answer", "  Żółta   ŁÓDŹ ", image, "--answer", "Kot",
                           "--caption", "Zwierzęta", "--clue", "Kto mruczy?")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.records(), [
            "photo/Moje obrazki/Co to jest?/Żółta ŁÓDŹ/żółta łódź/zolta lodz/",
            "photo/Zwierzęta/Kto mruczy?/Kot/kot/kot/",
        ])
        listed = self.tool("list", "klasa")
        self.assertEqual(listed.stdout.splitlines()[:2],
                         ["0\tŻółta ŁÓDŹ\tMoje obrazki\tCo to jest?", "1\tKot\tZwierzęta\tKto mruczy?"])
        # A set named by its path is the same kind of folder.
        own = os.path.join(self.root, "own")
        self.assertEqual(self.tool("add", own, image, "--answer", "Dom").returncode, 0)
        self.assertTrue(os.path.isfile(os.path.join(own, "obrazki", "0.jpg")))

    # ------------------------------------------------------------ import

    def test_import_reads_what_spreadsheets_write(self):
        for n in range(3):
            self.save(subject((1400, 1000), (700, 500), 100 + 50 * n), f"p{n}.jpg")
        lists = {
            "csv with byte order mark, CRLF, quotes": (
                "\ufeffimage,answer,caption,clue\r\np0.jpg,Pies,Zwierzęta,\"Szczeka, gdy ktoś idzie\"\r\n"
                "p1.jpg,\"Kot\",,\r\n\"p2.jpg\",Ryba,\"W \"\"morzu\"\"\",Pływa\r\n"),
            "semicolons": "obrazek;hasło\np0.jpg;Pies\np1.jpg;Kot\np2.jpg;Ryba\n",
            "tabs, no header": "p0.jpg\tPies\tZwierzęta\tSzczeka, gdy ktoś idzie\np1.jpg\tKot\np2.jpg\tRyba\n",
        }
        for name, text in lists.items():
            with self.subTest(name):
                listed = self.path("lista.txt")
                with open(listed, "w", encoding="utf-8", newline="") as f:
                    f.write(text)
                set_name = "s" + str(abs(hash(name)))
                result = self.tool("import", set_name, listed)
                self.assertEqual(result.returncode, 0, result.stderr)
                records = self.records(set_name)
                self.assertEqual([r.split("/")[3:6] for r in records],
                                 [["Pies", "pies", "pies"], ["Kot", "kot", "kot"], ["Ryba", "ryba", "ryba"]])
                self.assertEqual(records[1].split("/")[1:3], ["Moje obrazki", "Co to jest?"])
                for n in range(3):
                    self.assertEqual(self.picture(n, set_name).size, (560, 400))
        self.assertEqual(self.records("s" + str(abs(hash("csv with byte order mark, CRLF, quotes"))))[2].split("/")[1:3],
                         ['W "morzu"', "Pływa"])
        self.assertEqual(self.records("s" + str(abs(hash("csv with byte order mark, CRLF, quotes"))))[0].split("/")[2],
                         "Szczeka, gdy ktoś idzie")

    # ------------------------------------------------------------ all or nothing

    def test_refused_changes_leave_the_set_as_it_was(self):
        good = self.save(subject((1400, 1000), (700, 500), 200), "good.jpg")
        self.save(subject((1400, 1000), (300, 500), 200), "other.jpg")
        with open(self.path("broken.jpg"), "wb") as f, open(good, "rb") as g:
            f.write(g.read()[:3000])
        with open(self.path("text.jpg"), "w") as f:
            f.write("not a picture\n")
        made = self.tool("add", "klasa", good, "--answer", "Pies", good, "--answer", "Kot")
        self.assertEqual(made.returncode, 0, made.stderr)
        with open(os.path.join(self.sets, "klasa", "hasla.txt"), "w", encoding="utf-8") as f:
            f.write("0/piesek/\n1/kotek/\n")

        lists = iter(range(100))

        def listed(rows):
            path = self.path(f"lista{next(lists)}.csv")
            with open(path, "w", encoding="utf-8") as f:
                f.write("image,answer\n" + rows)
            return ["import", "klasa", path]

        other = self.path("other.jpg")
        cases = [
            # arguments, what the message must say
            (listed("other.jpg,Ryba\nother.jpg,Mysz 2\nother.jpg,Koń\n"), [".csv:3", '"2"']),
            (listed("other.jpg,Ryba\nbroken.jpg,Koń\n"), [".csv:3", "broken.jpg", "cannot be read"]),
            (listed("other.jpg,Ryba\nmissing.jpg,Koń\n"), [".csv:3", "missing.jpg: no such file"]),
            (listed("other.jpg,Ryba\nother.jpg\n"), [".csv:3", "needs an image and an answer"]),
            (listed("other.jpg,Ryba\nother.jpg,\"Koń\n\n\n\n"), [".csv:3", "not closed"]),
            (listed("other.jpg,Ryba\nother.jpg,Ryba\n"), [".csv:3", '"ryba" repeats']),
            (["add", "klasa", other, "--answer", "Kot"], [other, '"kot" repeats']),
            (["add", "klasa", other, "--answer", "Ryba", self.path("text.jpg"), "--answer", "Tekst"],
             ["text.jpg", "cannot be read as an image"]),
            (["add", "klasa", other, "--answer", "Tak/Nie"], ['"/"']),
            (["add", "klasa", other, "--answer", "Kot 🐱"], ["🐱", "cannot type"]),
            (["add", "klasa", other, "--answer", "Bardzo długie hasło, którego nikt nie wpisze"], [","]),
            (["add", "klasa", other, "--answer", "Bardzo długie hasło którego nikt nie wpisze w polu"],
             ["px wide"]),
            # Shown, it fits the clue's line; typed in the larger font, it
            # runs past the answer box, where the game takes no more letters.
            (["add", "klasa", other, "--answer", "Muzeum Powstania Warszawskiego"],
             ['"muzeum powstania warszawskiego" is too long to type']),
            (["add", "klasa", other, "--answer", "Ryba", "--caption", "Bardzo długa kategoria"], ["px wide"]),
            (["add", "klasa", other], ["no --answer"]),
            (["remove", "klasa", "2"], ['no picture "2"']),
            (["remove", "klasa", "x"], ['no picture "x"']),
        ]
        before = self.snapshot()
        for args, said in cases:
            with self.subTest(args=args[-2:]):
                result = self.tool(*args)
                self.assertEqual(result.returncode, 1, result.stdout)
                for text in said:
                    self.assertIn(text, result.stderr)
                self.assertEqual(self.snapshot(), before)
                self.assertEqual(sorted(os.listdir(self.sets)), ["klasa"])
        with self.subTest("disk full while writing"):
            result = self.tool("add", "klasa", other, "--answer", "Ryba", limit_bytes=20000)
            self.assertEqual(result.returncode, 1)
            self.assertIn("cannot be written", result.stderr)
            self.assertEqual(self.snapshot(), before)
            self.assertEqual(sorted(os.listdir(self.sets)), ["klasa"])

    def test_remove_moves_the_later_pictures_down(self):
        images = [self.save(subject((1400, 1000), (700, 500), 100 + 60 * n), f"p{n}.jpg") for n in range(3)]
        args = ["add", "klasa"]
        for n, image in enumerate(images):
            args += [image, "--answer", ["Pies", "Kot", "Ryba"][n]]
        self.assertEqual(self.tool(*args).returncode, 0)
        with open(os.path.join(self.sets, "klasa", "hasla.txt"), "w", encoding="utf-8") as f:
            f.write("# dalsze hasła\n0/piesek/\n1/kotek/\n2/rybka/\n")
        before = self.snapshot()
        result = self.tool("remove", "klasa", "1")
        self.assertEqual(result.returncode, 0, result.stderr)
        after = self.snapshot()
        self.assertEqual([r.split("/")[3] for r in self.records()], ["Pies", "Ryba"])
        self.assertEqual(after["klasa/obrazki/0.jpg"], before["klasa/obrazki/0.jpg"])
        self.assertEqual(after["klasa/obrazki/1.jpg"], before["klasa/obrazki/2.jpg"])
        self.assertNotIn("klasa/obrazki/2.jpg", after)
        self.assertEqual(after["klasa/hasla.txt"].decode(), "# dalsze hasła\n0/piesek/\n1/rybka/\n")

    def test_check_takes_a_set(self):
        image = self.save(subject((1400, 1000), (700, 500), 200), "p.jpg")
        args = ["add", "klasa"]
        for word in ["pies", "kot", "ryba", "koń", "mysz", "sowa", "lis", "wilk", "żaba", "osa", "foka", "kura"]:
            args += [image, "--answer", word]
        self.assertEqual(self.tool(*args).returncode, 0)
        small = self.tool("check", "klasa")
        self.assertEqual(small.returncode, 1)
        self.assertIn("12 records; a game needs at least 13", small.stderr)
        self.assertEqual(self.tool("add", "klasa", image, "--answer", "Bóbr").returncode, 0)
        full = self.tool("check", "klasa")
        self.assertEqual(full.returncode, 0, full.stderr)
        self.assertIn("13 records, all fine", full.stdout)


if __name__ == "__main__":
    unittest.main()
