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
