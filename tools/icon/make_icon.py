#!/usr/bin/python3
"""Draws the game's icon: a board of letter tiles with a few taken off, a
sun and a hill showing through, and an "Ó" on the last tile left in the
top row. Writes the SVG and the PNG sizes of the hicolor theme.

    tools/icon/make_icon.py [OUT_DIR]     (default: packaging/icons)

Every file it writes is kept in the repository; run it again after a
change and commit what it made.
"""
import os
import sys

import cairosvg

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

# A 3 x 3 board on a 64-unit canvas. The picture under it (sky, sun, hill)
# shows where tiles are taken: the board of the game in small.
TILE = 16
GAP = 2
ORIGIN = 6
TAKEN = {(0, 0), (1, 0), (0, 1), (1, 1), (0, 2), (2, 2)}
LETTER_TILE = (2, 0)


def svg():
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">',
        "<defs>",
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#3f8fd8"/><stop offset="1" stop-color="#a6d8f5"/></linearGradient>',
        '<linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffd45c"/><stop offset="1" stop-color="#e89a1c"/></linearGradient>',
        '<clipPath id="board"><rect x="4" y="4" width="56" height="56" rx="6"/></clipPath>',
        "</defs>",
        # The frame of the board.
        '<rect x="2" y="2" width="60" height="60" rx="8" fill="#1d2b5a"/>',
        '<g clip-path="url(#board)">',
        '<rect x="4" y="4" width="56" height="56" fill="url(#sky)"/>',
        '<circle cx="22" cy="22" r="9" fill="#ffe14a" stroke="#f7b500" stroke-width="1.5"/>',
        '<path d="M4 50 Q22 30 40 44 T60 40 V60 H4 Z" fill="#3fa34d"/>',
        '<path d="M4 56 Q30 46 60 54 V60 H4 Z" fill="#2c7a37"/>',
        "</g>",
    ]
    for row in range(3):
        for col in range(3):
            if (col, row) in TAKEN:
                continue
            x = ORIGIN + col * (TILE + GAP)
            y = ORIGIN + row * (TILE + GAP)
            parts.append(
                f'<rect x="{x}" y="{y}" width="{TILE}" height="{TILE}" rx="2.5" '
                'fill="url(#tile)" stroke="#9c5a00" stroke-width="1"/>')
    col, row = LETTER_TILE
    x = ORIGIN + col * (TILE + GAP)
    y = ORIGIN + row * (TILE + GAP)
    # The letter is drawn as paths, so that no font is needed to show it.
    cx, cy = x + TILE / 2, y + 10.6
    parts.append(
        f'<ellipse cx="{cx}" cy="{cy}" rx="3.7" ry="4.1" fill="none" stroke="#1d2b5a" stroke-width="2"/>')
    parts.append(
        f'<path d="M{cx + 0.3} {y + 4.6} L{cx + 2.6} {y + 2.2}" stroke="#1d2b5a" stroke-width="1.8" '
        'stroke-linecap="round"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    text = svg()
    with open(os.path.join(out, "odslona.svg"), "w", encoding="utf-8") as f:
        f.write(text)
    for size in SIZES:
        cairosvg.svg2png(bytestring=text.encode("utf-8"), write_to=os.path.join(out, f"odslona-{size}.png"),
                         output_width=size, output_height=size)


if __name__ == "__main__":
    main()
