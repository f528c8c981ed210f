"""Reads tools/sheet_regions.csv, the one table of every piece the game cuts out of its sheets.

Both the generator and the self-check take their coordinates from here, so a region moved in the
table moves the artwork with it and the check follows.
"""
import csv
import os
from collections import namedtuple

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLE = os.path.join(ROOT, "tools", "sheet_regions.csv")
MEDIA = os.path.join(ROOT, "media")

Region = namedtuple("Region", "sheet x y w h kind use alpha")

LETTERS = "abcdefghijklmnopqrstuvwxyz" + "ąćęłńóśźż"

# Where the final copies the two plain stretches of the left panel in tlo3.png (top-left corner
# on screen): over the bonus caption, and over the round markers and their caption.
PANEL_COPIES = {"plain panel upper": (18, 240), "plain panel lower": (18, 400)}

# Where the final lays its seven column plates (the plate region of elecc.png, 82 x 40, drawn
# mirrored 80 pixels apart, each covering the last two columns of the one before).
FINAL_HEADERS = {"x": 259, "y": 30, "step": 80, "count": 7}

# The lamps of the misses: the first at this corner, the others 14 lower; each 9 x 9.
MISS_LAMP_XY = (239, 551)
MISS_LAMP_STEP = 14
# The rail that holds them in the background, from x to x (both included), the typing strip's
# height: centred on the lamps and on the strip's left edge.
LAMP_RAIL_X = (234, 252)

# The logo pieces of "M L.png": where the title rests pieces 3 and 4 (unscaled), and where the
# final draws them, each shrunk from 285 x 410 to 155 x 230 (x, y, w, h on screen).
LOGO_TITLE_REST = ((250, 150), (400, 250))
LOGO_FINAL = ((840, 30, 155, 230), (880, 130, 155, 230))
# The version line of the title: its left end and top, 28 pixels bold.
TITLE_VERSION = (600, 500, "v.1.1 (2021)")


def final_header_bar():
    """x, y, w, h of what the seven plates cover together."""
    f = FINAL_HEADERS
    _, _, w, h = box("elecc.png", "final column header")
    return f["x"], f["y"], f["step"] * (f["count"] - 1) + w, h


def load(path=TABLE):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    out = []
    for r in rows:
        out.append(Region(r["sheet"], int(r["x"]), int(r["y"]), int(r["w"]), int(r["h"]),
                          r["kind"], r["use"], r["alpha"]))
    return out


_ALL = None


def all_regions():
    global _ALL
    if _ALL is None:
        _ALL = load()
    return _ALL


def of_sheet(sheet):
    return [r for r in all_regions() if r.sheet == sheet]


def find(sheet, use):
    """The region of `sheet` whose use is exactly `use`; a typo fails loudly."""
    hits = [r for r in all_regions() if r.sheet == sheet and r.use == use]
    if len(hits) != 1:
        raise KeyError(f"{sheet}: expected one region for use {use!r}, found {len(hits)}")
    return hits[0]


def box(sheet, use):
    r = find(sheet, use)
    return (r.x, r.y, r.w, r.h)


def glyph(kind, code):
    """Cell of the letter with TileCode `code` in the large or small row of lit.png."""
    return box("lit.png", f"{'large' if kind == 'glyph_large' else 'small'} letter {code} {LETTERS[code]}")


def extent(sheet):
    """Smallest width and height that hold every region of the sheet."""
    rs = of_sheet(sheet)
    return max(r.x + r.w for r in rs), max(r.y + r.h for r in rs)
