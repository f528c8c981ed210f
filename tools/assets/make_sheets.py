#!/usr/bin/python3
"""Draws the four picture sheets of the game into media/: elecc.png, "M L.png", lit.png, tlo3.png.

Every piece is placed where tools/sheet_regions.csv puts it (read through regions.py), so the table
stays the one place that says where the drawing code finds things.
"""
import math
import os
import random
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.dont_write_bytecode = True  # keep the tree free of compiled caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gfx  # noqa: E402
import regions as R  # noqa: E402
from gfx import MAGENTA, font, mix  # noqa: E402

# Palette of the evening set: deep blue-teal room, icy tiles, amber for what is picked.
NAVY = (6, 14, 30)
PANEL = (12, 27, 45)          # flat surface of the left panel
PANEL_EDGE = (56, 150, 178)
CAPTION = (112, 152, 178)
AMBER = (255, 196, 70)
# Faces: sheen, body top, body bottom, rim light, rim shadow.
FACE_BLUE = ((40, 84, 156), (26, 60, 124), (12, 30, 74), (150, 200, 255), (4, 14, 40))
FACE_AMBER = ((255, 212, 104), (246, 172, 44), (206, 116, 8), (255, 246, 200), (120, 64, 0))
FACE_TEAL = ((34, 124, 118), (20, 96, 94), (8, 56, 60), (140, 236, 214), (2, 28, 30))
GROUT = (6, 12, 24)
# Opacity of the smoked glass inside the help panels' frame (0..255).
HELP_GLASS_ALPHA = 190


def out_path(name):
    return os.path.join(R.MEDIA, name)


# ---------------------------------------------------------------- elements sheet

def glass_face(w, h, sheen, body_top, body_bottom, rim_hi, rim_lo, bevel=3):
    """Opaque tile face of tinted glass: grout line, bevelled rim, a flat sheen over the top half
    and a deepening body below.

    Left and right are alike because the game draws the face mirrored. The sheen is flat, not a
    gradient: the help screens stretch a 5 x 5 patch of it (at 20, 20 in the plain face) into their
    veil, so it must be uniform, and dark enough that the veil darkens."""
    ys, xs = np.mgrid[0:h, 0:w]
    dt, db, dl, dr = ys, h - 1 - ys, xs, w - 1 - xs
    d = np.minimum(np.minimum(dt, db), np.minimum(dl, dr))
    split = int(h * 0.48)
    t = np.clip((ys - split) / max(1, h - bevel - split), 0, 1)
    lower = np.array(body_top, float) * (1 - t[..., None]) + np.array(body_bottom, float) * t[..., None]
    upper = np.broadcast_to(np.array(sheen, float), (h, w, 3))
    # Two rows of blend between sheen and body keep the gloss line from looking cut out.
    k = np.clip((ys - split + 2) / 3.0, 0, 1)[..., None]
    img = upper * (1 - k) + lower * k
    # Cushion: the last few pixels inside the rim darken, so the face looks domed.
    cush = np.clip((d - bevel) / 5.0, 0, 1)
    img = img * (0.82 + 0.18 * cush)[..., None]
    hi, lo = np.array(rim_hi, float), np.array(rim_lo, float)
    side = (hi + lo) / 2
    rim = (d >= 1) & (d <= bevel)
    fade = (1 - (d - 1) / bevel)[..., None] * 0.85
    top_m = rim & (dt == d)
    bot_m = rim & (db == d) & ~top_m
    side_m = rim & ~top_m & ~bot_m
    img[top_m] = (img + (hi - img) * fade)[top_m]
    img[bot_m] = (img + (lo - img) * fade)[bot_m]
    img[side_m] = (img + (side - img) * fade)[side_m]
    img[d == 0] = GROUT
    return Image.fromarray(np.clip(np.rint(img), 0, 255).astype(np.uint8), "RGB")


def chamfer_mask(w, h, cut):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).polygon(
        [(cut, 0), (w - 1 - cut, 0), (w - 1, cut), (w - 1, h - 1 - cut), (w - 1 - cut, h - 1),
         (cut, h - 1), (0, h - 1 - cut), (0, cut)], fill=255)
    return m


def hard(mask):
    return mask.point(lambda v: 255 if v >= 128 else 0)


def paste_cut(sheet, piece, mask, xy):
    """Pastes the opaque pixels of `piece`; everything outside `mask` stays as the sheet has it."""
    sheet.paste(piece, xy, hard(mask))


def panel_piece(w, h):
    """Player panel: teal rim, top sheen, flat body where the score is drawn and wiped."""
    body = (15, 33, 56)
    img = Image.new("RGB", (w, h), body)
    a = np.array(img, float)
    # Sheen only in the top rows, above the score's wipe area (panel rows 15..48).
    for y in range(2, 13):
        t = 1 - (y - 2) / 11
        a[y, 2:w - 2] = np.array(body) + (np.array((62, 96, 128)) - np.array(body)) * (t ** 1.6)
    for y in range(h - 9, h - 2):
        t = (y - (h - 9)) / 7
        a[y, 2:w - 2] = np.array(body) + (np.array((6, 14, 26)) - np.array(body)) * t
    img = Image.fromarray(a.astype(np.uint8))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), outline=(8, 18, 30))
    d.rectangle((1, 1, w - 2, h - 2), outline=PANEL_EDGE)
    d.line((2, 2, w - 3, 2), fill=(150, 220, 236))
    d.line((2, h - 2, w - 3, h - 2), fill=(30, 86, 108))
    return img, body


def button_piece(w, h):
    img = gfx.vgrad(w, h, [(0, (44, 84, 116)), (0.5, (22, 48, 74)), (1, (10, 24, 42))])
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), outline=(6, 14, 26))
    d.rectangle((1, 1, w - 2, h - 2), outline=(66, 140, 168))
    d.line((2, 2, w - 3, 2), fill=(140, 206, 226))
    d.line((2, h - 3, w - 3, h - 3), fill=(14, 36, 56))
    return img


def falling_tile(s):
    """Gold token thrown about by the result screen; transparent corners (magenta)."""
    ss = 4
    big = Image.new("RGB", (s * ss, s * ss), (0, 0, 0))
    body = gfx.vgrad(s * ss, s * ss, [(0, (255, 232, 150)), (0.45, (246, 190, 60)), (1, (170, 100, 10))])
    mask_outer = Image.new("L", big.size, 0)
    ImageDraw.Draw(mask_outer).rounded_rectangle((3 * ss, 3 * ss, (s - 3) * ss - 1, (s - 3) * ss - 1),
                                                 radius=11 * ss, fill=255)
    big.paste(body, (0, 0), mask_outer)
    inner = Image.new("L", big.size, 0)
    ImageDraw.Draw(inner).rounded_rectangle((7 * ss, 7 * ss, (s - 7) * ss - 1, (s - 7) * ss - 1),
                                            radius=6 * ss, fill=255)
    big.paste(gfx.vgrad(s * ss, s * ss, [(0, (214, 140, 20)), (1, (255, 214, 110))]), (0, 0), inner)
    # A five-pointed star in the middle: reads as a prize even when the token is small.
    cx = cy = s * ss / 2
    pts = []
    for i in range(10):
        r = (17 if i % 2 == 0 else 7) * ss
        ang = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    ImageDraw.Draw(big).polygon(pts, fill=(255, 250, 225))
    img = big.resize((s, s), Image.BOX)
    mask = hard(mask_outer.resize((s, s), Image.BOX))
    out = Image.new("RGB", (s, s), MAGENTA)
    out.paste(img, (0, 0), mask)
    # Edge pixels are mixed with black, not with magenta, so no pink fringe after the mask is cut.
    return out, mask


def header_plate(w, h):
    """Number plate over one column of the final's board, stored mirrored as the game draws it.

    The game lays seven of them 80 pixels apart, each 82 wide, so every plate covers the last two
    columns of the one before: a plate's visible part is its own left 80 columns (the last plate
    shows all 82). Opaque edge to edge, the seven make one bar of keys over the clue strip of the
    background, which lies exactly under them and so never shows round or between them. Like the
    tiles below, each key has a dark grout line on its left and top and a bevel of light and
    shade; the last two columns, seen only at the bar's right end, close it in grout."""
    face = glass_face(w - 2, h, (30, 64, 88), (20, 46, 68), (8, 22, 38), (120, 206, 226), (2, 8, 16))
    img = Image.new("RGB", (w, h), GROUT)
    img.paste(face, (0, 0))
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def final_plate(w, h):
    img = gfx.vgrad(w, h, [(0, (46, 36, 12)), (0.5, (24, 18, 6)), (1, (12, 8, 2))])
    cut = 11
    m = chamfer_mask(w, h, cut)
    d = ImageDraw.Draw(img)
    poly = [(cut, 0), (w - 1 - cut, 0), (w - 1, cut), (w - 1, h - 1 - cut), (w - 1 - cut, h - 1),
            (cut, h - 1), (0, h - 1 - cut), (0, cut)]
    d.polygon(poly, outline=(236, 190, 80))
    inner = [(cut + 2, 3), (w - 3 - cut, 3), (w - 4, cut + 2), (w - 4, h - 3 - cut), (w - 3 - cut, h - 4),
             (cut + 2, h - 4), (3, h - 3 - cut), (3, cut + 2)]
    d.polygon(inner, outline=(120, 90, 30))
    fnt = font(34)
    tm = gfx.text_mask((w, h), "FINAŁ", fnt, (w // 2, h // 2 + 1), anchor="mm")
    shadow = gfx.shift(tm, 1, 2).filter(ImageFilter.GaussianBlur(1))
    img.paste((0, 0, 0), (0, 0), shadow)
    img.paste(gfx.vgrad(w, h, [(0, (255, 240, 170)), (0.55, (250, 196, 70)), (1, (200, 130, 20))]), (0, 0), tm)
    return img, m


def help_frame(n):
    """Frame of the help panels, stretched about four times over them: straight crisp lines
    survive that. The game lays its veil under it, but a veil of alpha 170..180 still lets a
    third of the board through, enough to muddle the text; so the inside is a smoked glass of
    real alpha that darkens the board further while leaving it faintly in view."""
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    glass = gfx.vgrad(n, n, [(0, (10, 26, 44)), (1, (4, 12, 24))]).convert("RGBA")
    glass.putalpha(HELP_GLASS_ALPHA)
    img.paste(glass, (0, 0))
    d = ImageDraw.Draw(img)
    rings = [(0, (10, 30, 44)), (1, (90, 220, 236)), (2, (8, 24, 38)), (3, (34, 110, 140))]
    for i, c in rings:
        d.rectangle((i, i, n - 1 - i, n - 1 - i), outline=c + (255,))
    for cx, cy in ((0, 0), (n - 7, 0), (0, n - 7), (n - 7, n - 7)):
        d.rectangle((cx, cy, cx + 6, cy + 6), fill=(90, 220, 236, 255))
        d.rectangle((cx + 2, cy + 2, cx + 4, cy + 4), fill=(10, 30, 44, 255))
    return img


def make_elements():
    S = "elecc.png"
    W, H = R.extent(S)
    W, H = max(512, W), max(320, H)
    sheet = Image.new("RGB", (W, H), MAGENTA)

    def place(use, img, mask=None):
        x, y, w, h = R.box(S, use)
        assert img.size == (w, h), (use, img.size, (w, h))
        if mask is None:
            sheet.paste(img, (x, y))
        else:
            paste_cut(sheet, img, mask, (x, y))

    def flat(use, colour):
        x, y, w, h = R.box(S, use)
        sheet.paste(colour, (x, y, x + w, y + h))

    place("tile face", glass_face(80, 80, *FACE_BLUE))
    place("tile face marked", glass_face(80, 80, *FACE_AMBER))
    place("final tile face", glass_face(80, 76, *FACE_TEAL))
    place("final tile face marked", glass_face(80, 76, *FACE_AMBER))
    x, y, w, h = R.box(S, "help veil")
    patch = np.array(sheet.crop((x, y, x + w, y + h)))
    assert (patch == patch[0, 0]).all() and patch[0, 0].max() < 180, "help veil patch must be flat and darkish"

    # Time bar: a dark inset track, and a cyan fill that is flat in its first five rows
    # (they double as the marker of a round not yet played) and deepens below.
    x, y, w, h = R.box(S, "time bar track")
    sheet.paste((4, 10, 18), (x, y, x + w, y + 1))
    sheet.paste((18, 36, 56), (x, y + 1, x + w, y + h))
    x, y, w, h = R.box(S, "time bar fill")
    sheet.paste(gfx.vgrad(w, h, [(0, (96, 226, 244)), (0.25, (96, 226, 244)), (1, (16, 120, 160))]), (x, y))
    # Also the glow round the current player's panel, which the game adds up in seven or ten
    # faint layers: a softer amber than the marked tiles keeps that halo from glaring.
    flat("round in play and player glow and panel tint", (204, 152, 58))
    flat("round guessed", (70, 220, 110))
    red = (170, 38, 52)
    flat("mark behind missing letter", red)
    flat("round closed unanswered and box behind word not found and wrong answer", red)
    flat("miss mark", (236, 206, 120))
    flat("answer box", (8, 20, 40))
    flat("title darkening and new game fade", (70, 76, 88))
    flat("final veil", (90, 120, 140))

    panel, panel_body = panel_piece(252, 62)
    place("player panel", panel)
    flat("player panel fill", panel_body)
    place("side button", button_piece(140, 40))

    # The final's left plate and the falling tile share a 6 x 5 corner of the sheet; both leave
    # it transparent, so whichever is drawn shows nothing of the other.
    plate, pm = final_plate(150, 50)
    place("final left panel plate", plate, pm)
    tile, tm = falling_tile(66)
    place("falling tile", tile, tm)
    place("final column header", header_plate(82, 40))
    # The one piece with partial transparency: the sheet gets an alpha channel for it. Magenta
    # stays opaque in the file and remains the mark of what the game makes transparent.
    sheet = sheet.convert("RGBA")
    x, y, w, h = R.box(S, "help screen frame")
    sheet.paste(help_frame(w), (x, y))

    sheet.save(out_path(S))
    return sheet


# ---------------------------------------------------------------- letters sheet

def letter_layer(size, ch, fnt, cx, base, rim_px=2):
    """Light capital with a dark rim and a soft shadow, as an RGBA layer of `size`.

    It has to read on the blue and amber tile faces, on the dark typing strip, on the red miss
    mark and on the grey-blue message band: the rim carries it where the ground is light."""
    W, H = size
    box = fnt.getbbox(ch, anchor="ls")
    m = gfx.text_mask(size, ch, fnt, (cx - (box[0] + box[2]) / 2, base), anchor="ls")
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    rim = gfx.dilate(m, rim_px).filter(ImageFilter.GaussianBlur(0.6))
    sh = gfx.shift(rim, 1, 2).filter(ImageFilter.GaussianBlur(1.5)).point(lambda v: v * 150 // 255)
    lay = Image.new("RGBA", size, (0, 0, 0, 0)); lay.putalpha(sh); img.alpha_composite(lay)
    lay = Image.new("RGBA", size, (4, 12, 32, 0)); lay.putalpha(rim); img.alpha_composite(lay)
    fill = gfx.vgrad(W, H, [(0, (255, 255, 255)), (0.55, (230, 242, 252)), (1, (160, 206, 240))]).convert("RGBA")
    fill.putalpha(m); img.alpha_composite(fill)
    return img


def glyph_cell(ch, cw, chh, size, cx, base):
    """One capital centred on its ink at x `cx`, standing on baseline `base`, cut to its cell."""
    pad = 8
    img = letter_layer((cw + 2 * pad, chh + 2 * pad), ch, font(size), pad + cx, pad + base)
    alpha = np.array(img.getchannel("A"))
    alpha[pad:pad + chh, pad:pad + cw] = 0
    # Only the faint edge of a shadow may be cut off (the tail of Q reaches that far).
    assert alpha.max() <= 64, f"glyph {ch!r} at {size}px spills out of its {cw}x{chh} cell"
    return img.crop((pad, pad, pad + cw, pad + chh))


def make_letters():
    S = "lit.png"
    W, H = R.extent(S)
    sheet = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    for code, low in enumerate(R.LETTERS):
        ch = low.upper()
        x, y, w, h = R.glyph("glyph_large", code)
        # Cell (33, 39) lands on the centre of the 80 x 80 tile, which the game draws 7, 1 further.
        sheet.alpha_composite(glyph_cell(ch, w, h, 52, 33, 56), (x, y))
        x, y, w, h = R.glyph("glyph_small", code)
        # Only 60 of the 62 rows are drawn by some callers: keep the ink above row 58.
        sheet.alpha_composite(glyph_cell(ch, w, h, 38, 26, 43), (x, y))
    sheet.save(out_path(S))
    return sheet


# ---------------------------------------------------------------- logo sheet

def logo_tile(ch, s, face):
    """A letter tile like the board's, with real alpha and a soft drop shadow."""
    pad = 14
    W = s + 2 * pad
    img = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    m = gfx.rrect_mask(W, W, (pad, pad, pad + s - 1, pad + s - 1), 8)
    sh = gfx.shift(m, 3, 6).filter(ImageFilter.GaussianBlur(5)).point(lambda v: v * 170 // 255)
    lay = Image.new("RGBA", (W, W), (0, 0, 0, 0)); lay.putalpha(sh); img.alpha_composite(lay)
    halo = gfx.dilate(m, 2).filter(ImageFilter.GaussianBlur(3)).point(lambda v: v * 200 // 255)
    lay = Image.new("RGBA", (W, W), (130, 225, 255, 0)); lay.putalpha(halo); img.alpha_composite(lay)
    body = Image.new("RGBA", (W, W), (0, 0, 0, 0))
    body.paste(glass_face(s, s, *face).convert("RGBA"), (pad, pad))
    body.putalpha(m); img.alpha_composite(body)
    fnt = font(int(s * 0.66))
    cap = fnt.getbbox("O", anchor="ls")
    img.alpha_composite(letter_layer((W, W), ch, fnt, pad + s / 2, pad + s / 2 + (cap[3] - cap[1]) / 2))
    return img, pad


def logo_card(w, h, card, top, bottom, edge, rng, warm, sun_at):
    """Backdrop card in a w x h piece: a dark screen whose little tiles are partly lifted off a
    warm glow. `card` is its box (x0, y0, x1, y1) inside the piece, with room for the halo."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    m = gfx.rrect_mask(w, h, card, 20)
    halo = m.filter(ImageFilter.GaussianBlur(9)).point(lambda v: v * 150 // 255)
    lay = Image.new("RGBA", (w, h), edge + (0,)); lay.putalpha(halo); img.alpha_composite(lay)
    body = gfx.vgrad(w, h, [(0, top), (1, bottom)]).convert("RGBA")
    body.putalpha(m); img.alpha_composite(body)
    # The hidden picture: a warm sunrise behind the grid.
    cw, ch = card[2] - card[0], card[3] - card[1]
    sun = gfx.radial(w, h, sun_at[0], sun_at[1], cw * 0.8, ch * 0.55, warm + (230,), power=1.4)
    sun.putalpha(Image.fromarray(np.minimum(np.array(sun.getchannel("A")), np.array(m))))
    img.alpha_composite(sun)
    cell, gap = 31, 4
    cols = (cw - 20 + gap) // (cell + gap)
    rows = (ch - 20 + gap) // (cell + gap)
    # The grid is centred in the card.
    x0 = card[0] + (cw - cols * (cell + gap) + gap) // 2
    y0 = card[1] + (ch - rows * (cell + gap) + gap) // 2
    for r in range(rows):
        for c in range(cols):
            if rng.random() < 0.32:
                continue  # tile lifted: the glow shows through
            x, y = x0 + c * (cell + gap), y0 + r * (cell + gap)
            tm = gfx.rrect_mask(w, h, (x, y, x + cell - 1, y + cell - 1), 5)
            shade = mix(top, bottom, r / max(1, rows - 1))
            tile = gfx.vgrad(w, h, [(0, mix(shade, edge, 0.35)), (1, shade)]).convert("RGBA")
            tile.putalpha(tm.point(lambda v: v * 235 // 255)); img.alpha_composite(tile)
    rim = inner_rim(m)
    lay = Image.new("RGBA", (w, h), mix(edge, (255, 255, 255), 0.3) + (0,)); lay.putalpha(rim)
    img.alpha_composite(lay)
    return img


def inner_rim(mask):
    """Two-pixel rim on the inside of a soft mask."""
    inner = mask.filter(ImageFilter.MinFilter(5))
    return Image.fromarray(np.clip(np.array(mask, int) - np.array(inner, int), 0, 255).astype(np.uint8))


def subtitle_layer(size, text, fnt, right, base, track):
    """Light lettering with a dark rim, right-aligned at x `right` on baseline `base`, its
    letters `track` pixels further apart than the font sets them: the final shrinks the piece
    to about half by dropping pixels, and thick, spaced strokes come through that whole."""
    widths = [fnt.getlength(ch) for ch in text]
    x = right - (sum(widths) + track * (len(text) - 1))
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    for ch, cw in zip(text, widths):
        d.text((x, base), ch, font=fnt, fill=255, anchor="ls")
        x += cw + track
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    rim = gfx.dilate(m, 2).filter(ImageFilter.GaussianBlur(0.6))
    sh = gfx.shift(rim, 1, 2).filter(ImageFilter.GaussianBlur(1.5)).point(lambda v: v * 160 // 255)
    lay = Image.new("RGBA", size, (0, 0, 0, 0)); lay.putalpha(sh); img.alpha_composite(lay)
    lay = Image.new("RGBA", size, (4, 12, 32, 0)); lay.putalpha(rim); img.alpha_composite(lay)
    lay = Image.new("RGBA", size, (170, 232, 246, 0)); lay.putalpha(m); img.alpha_composite(lay)
    return img


def make_logo():
    """The title's four pieces. Pieces 1 and 2 are two backdrop cards; 3 and 4 carry the name,
    "ODSŁ" and "ONA", and are also drawn, shrunk, in the final's top right corner.

    At rest on the title piece 4 lies (150, 100) from piece 3, in the final (40, 100) on screen,
    which is (74, 178) in the pieces' own pixels: no two rows can be right in both. So on the
    title "ONA" ends the row of "ODSŁ" as one word, and in the final the same offset sets it on
    a second row, a little to the right, with "gra słowna" under it in both."""
    S = "M L.png"
    W, H = R.extent(S)
    sheet = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    rng = random.Random(1996)
    (t3x, t3y), (t4x, t4y) = R.LOGO_TITLE_REST
    dx, dy = t4x - t3x, t4y - t3y

    # Tiles: size, step, left of the first in piece 3 and the top of the row. With these the
    # final shows the two rows 844..963 and 925..1016 across, 137..166 and 181..210 down.
    s, step, a, b = 52, 56, 8, 190
    c, d = a + 4 * step - dx, b - dy       # "ONA" in piece 4 goes on where "ODSŁ" ends

    x, y, w, h = R.box(S, "logo backdrop left")
    sheet.alpha_composite(logo_card(w, h, (14, 14, 270, 382), (10, 44, 78), (4, 16, 34), (40, 190, 220),
                                    rng, (255, 150, 60), (190, 250)), (x, y))
    # The right card ends above the version line the title prints at (600, 500): that line
    # stands on the plain dark of the screen.
    x, y, w, h = R.box(S, "logo backdrop right")
    sheet.alpha_composite(logo_card(w, h, (14, 14, 270, 228), (40, 22, 76), (12, 8, 30), (170, 90, 230),
                                    rng, (255, 110, 90), (70, 60)), (x, y))

    x1, y1, w1, h1 = R.box(S, "logo lettering first line")
    # A soft light behind each part lifts it off the cards (and off the set in the final); it
    # fades out before the edge of the piece, or the piece would show as a lit rectangle.
    sheet.alpha_composite(gfx.radial(w1, h1, a + 2 * step, b + s // 2, 118, 100, (150, 220, 255, 150),
                                     power=1.5), (x1, y1))
    for i, ch in enumerate("ODSŁ"):
        t, pad = logo_tile(ch, s, FACE_AMBER if ch == "Ł" else FACE_BLUE)
        t = t.rotate((-3, 2, -2, 3)[i], resample=Image.BICUBIC)
        sheet.alpha_composite(t, (x1 + a + i * step - pad, y1 + b - pad))
    x2, y2, w2, h2 = R.box(S, "logo lettering second line")
    right = c + 3 * step - 4
    glow = gfx.radial(w2, h2, c + (3 * step) // 2, d + s, 112, 96, (150, 220, 255, 120), power=1.5)
    piece = Image.new("RGBA", (w2, h2), (0, 0, 0, 0))
    piece.alpha_composite(glow)
    for i, ch in enumerate("ONA"):
        t, pad = logo_tile(ch, s, FACE_BLUE)
        t = t.rotate((2, -3, 2)[i], resample=Image.BICUBIC)
        piece.alpha_composite(t, (c + i * step - pad, d - pad))
    piece.alpha_composite(subtitle_layer((w2, h2), "gra słowna", font(30), right, d + s + 34, 2))
    sheet.alpha_composite(piece, (x2, y2))
    sheet.save(out_path(S))
    return sheet


# ---------------------------------------------------------------- background

def band_layer(img, box, r, stops):
    """Rounded band with a vertical gradient laid onto the RGBA image."""
    x0, y0, x1, y1 = box
    lay = Image.new("RGBA", img.size, (0, 0, 0, 0))
    lay.paste(gfx.vgrad(x1 - x0 + 1, y1 - y0 + 1, stops).convert("RGBA"), (x0, y0))
    m = gfx.rrect_mask(img.size[0], img.size[1], box, r)
    lay.putalpha(m)
    img.alpha_composite(lay)


def lamp_rail(img, strip):
    """The left end of the typing strip, widened into a rail for the three lamps of the misses.

    The game draws the lamps at x 239..247, across the strip's left edge (x 243), so the rail
    is centred on that edge and runs the strip's full height, its rim going on as the strip's.
    Its right side is square and is the strip's divider. The final veils everything left of
    x 243 and lifts the strip back, so the rail is drawn in mid tones that the veil barely moves:
    no seam shows down the middle of the lamps."""
    W, H = img.size
    x0, x1 = R.LAMP_RAIL_X
    y0, y1 = strip[1], strip[3]
    rim = (54, 130, 160)

    def cut(mask, right):
        a = np.array(mask)
        a[:, right + 1:] = 0
        return Image.fromarray(a)

    outer = cut(gfx.rrect_mask(W, H, (x0, y0, x1 + 10, y1), 5), x1)
    inner = cut(gfx.rrect_mask(W, H, (x0 + 2, y0 + 2, x1 + 8, y1 - 2), 3), x1 - 2)
    lay = Image.new("RGBA", (W, H), rim + (0,)); lay.putalpha(outer); img.alpha_composite(lay)
    body = gfx.vgrad(W, H, [(0, (50, 114, 130)), (0.5, (46, 106, 122)), (1, (42, 100, 114))]).convert("RGBA")
    body.putalpha(inner); img.alpha_composite(body)
    d = ImageDraw.Draw(img)
    lx, ly = R.MISS_LAMP_XY
    for i in range(3):
        y = ly + R.MISS_LAMP_STEP * i
        # A socket a pixel wider than the lamp, with a shaded top row: the lamp sits in a recess.
        d.rectangle((lx - 1, y - 1, lx + 9, y + 9), fill=(32, 78, 92))
        d.rectangle((lx, y, lx + 8, y + 8), fill=(58, 98, 102))
        d.line((lx, y, lx + 8, y), fill=(46, 86, 94))
    # Under the lamps, an engraved cross says what they count.
    cx, cy = lx + 4, (ly + R.MISS_LAMP_STEP * 2 + 9 + y1) // 2
    for dx, dy, col in ((1, 1, (64, 140, 160)), (0, 0, (32, 78, 92))):
        d.line((cx - 3 + dx, cy - 3 + dy, cx + 3 + dx, cy + 3 + dy), fill=col)
        d.line((cx - 3 + dx, cy + 3 + dy, cx + 3 + dx, cy - 3 + dy), fill=col)


def make_background():
    S = "tlo3.png"
    W, H = 1024, 768
    assert R.extent(S) == (W, H)
    img = gfx.vgrad(W, H, [(0, (8, 20, 42)), (0.55, (5, 13, 30)), (1, (2, 6, 16))]).convert("RGBA")
    # Studio light: a cool wash behind the board, a warmer one low on the right, light beams from above.
    img.alpha_composite(gfx.radial(W, H, 540, 260, 560, 360, (0, 90, 120, 150), power=1.6))
    img.alpha_composite(gfx.radial(W, H, 930, 190, 200, 230, (40, 70, 150, 120), power=1.8))
    img.alpha_composite(gfx.radial(W, H, 520, 700, 620, 120, (20, 70, 110, 110), power=1.5))
    beams = Image.new("L", (W, H), 0)
    bd = ImageDraw.Draw(beams)
    for bx, spread, a in ((150, 120, 26), (540, 200, 30), (930, 120, 26)):
        bd.polygon([(bx - 8, 0), (bx + 8, 0), (bx + spread, H), (bx - spread, H)], fill=a)
    beams = beams.filter(ImageFilter.GaussianBlur(30))
    lay = Image.new("RGBA", (W, H), (120, 200, 230, 0)); lay.putalpha(beams); img.alpha_composite(lay)
    # A faint dot grid, like the lights of a studio wall.
    dots = Image.new("L", (W, H), 0)
    dd = ImageDraw.Draw(dots)
    for yy in range(6, H, 16):
        for xx in range(6 + (8 if (yy // 16) % 2 else 0), W, 16):
            dd.point((xx, yy), fill=38)
    lay = Image.new("RGBA", (W, H), (120, 190, 220, 0)); lay.putalpha(dots); img.alpha_composite(lay)

    def glow_box(box, r, glow_col, glow_r):
        m = gfx.rrect_mask(W, H, box, r)
        g = m.filter(ImageFilter.GaussianBlur(glow_r)).point(lambda v: v * 120 // 255)
        lay = Image.new("RGBA", (W, H), glow_col + (0,)); lay.putalpha(g); img.alpha_composite(lay)

    # The final veils the whole screen and copies these three regions back unveiled: each is
    # exactly one panel, edge included, so the veil's border runs along the panel's own edge
    # instead of cutting through a halo or a band. Small corner radii keep the bit of room that
    # a rounded corner leaves inside the rectangle (and so unveiled) to a few pixels.
    def panel_box(use):
        x, y, w, h = R.box(S, use)
        return (x, y, x + w - 1, y + h - 1)

    LEFT = panel_box("left panel")
    BOARD = panel_box("board and clue and messages")
    STRIP = panel_box("typing strip")

    # Halos first, so that no halo spills over a neighbour's flat surface.
    glow_box(LEFT, 6, (30, 140, 180), 10)
    glow_box(BOARD, 6, (30, 160, 210), 14)
    glow_box(STRIP, 5, (20, 110, 150), 8)
    glow_box((850, 385, 1009, 544), 10, (30, 120, 170), 8)

    def frame_box(box, r, fill, edge, edge_w=2):
        x0, y0, x1, y1 = box
        m = gfx.rrect_mask(W, H, box, r)
        lay = Image.new("RGBA", (W, H), edge + (0,)); lay.putalpha(m); img.alpha_composite(lay)
        m2 = gfx.rrect_mask(W, H, (x0 + edge_w, y0 + edge_w, x1 - edge_w, y1 - edge_w), max(0, r - edge_w))
        if isinstance(fill, tuple):
            lay = Image.new("RGBA", (W, H), fill + (0,))
        else:
            lay = fill.convert("RGBA")
        lay.putalpha(m2); img.alpha_composite(lay)
        if isinstance(fill, tuple):
            # Resampled masks round a flat fill by a unit here and there: make the inside exact.
            ri = max(0, r - edge_w)
            img.paste(fill + (255,), (x0 + edge_w, y0 + edge_w + ri, x1 - edge_w + 1, y1 - edge_w - ri + 1))
            img.paste(fill + (255,), (x0 + edge_w + ri, y0 + edge_w, x1 - edge_w - ri + 1, y1 - edge_w + 1))

    # ---- left panel: flat surface everywhere the game copies or stretches it
    frame_box(LEFT, 6, PANEL, PANEL_EDGE)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((28, 49, 216, 131), radius=8, outline=(30, 78, 104))
    d.line((30, 50, 214, 50), fill=(48, 110, 140))
    # The game's name, spaced out, as a small mark above the picture's caption.
    name = "O D S Ł O N A"
    d.text((122, 72), name, font=font(14), fill=(70, 140, 168), anchor="ms")
    for x0, x1 in ((40, 70), (174, 204)):
        d.line((x0, 67, x1, 67), fill=(36, 84, 108))

    def sep(y):
        for x in range(30, 216):
            t = 1 - abs((x - 122) / 94)
            d.point((x, y), fill=mix(PANEL, (70, 150, 180), t))

    sep(141)
    labels = [("Słów w bazie", 155, CAPTION), ("Obrazków", 185, CAPTION),
              ("Bank", 215, (214, 180, 96)), ("Premia za hasło", 245, CAPTION)]
    for text, y, col in labels:
        # The figure is drawn bold 20 with its top at y, so its baseline is y + ascent.
        d.text((28, y + font(20).getmetrics()[0]), text, font=font(16), fill=col, anchor="ls")
    d.text((122, 448), "Rundy", font=font(15), fill=CAPTION, anchor="ms")
    d.rounded_rectangle((29, 462, 215, 497), radius=6, fill=(6, 15, 28), outline=(28, 70, 94))
    for i in range(12):
        x = 36 + 15 * i
        d.rectangle((x, 470, x + 9, 489), fill=(16, 34, 52), outline=(26, 52, 72))
    sep(512)
    d.text((122, 538), "Czas na słowo", font=font(15), fill=CAPTION, anchor="ms")
    d.rectangle((29, 550, 214, 568), fill=(4, 10, 20), outline=(36, 86, 112))

    # ---- the board: clue strip, picture window, message band
    frame_box(BOARD, 6, (10, 26, 44), (70, 170, 200), edge_w=3)
    # Clue strip: light, for the dark clue text, and lying exactly under the bar of the final's
    # column plates, which hide it whole. Its last two rows are the window's top edge; a dark
    # line round it goes on the window's outer line, so the bar in the final stands in a frame.
    hx, hy, hw, hh = R.final_header_bar()
    d = ImageDraw.Draw(img)
    d.rectangle((hx - 1, hy - 1, hx + hw, hy + hh - 1), fill=(10, 20, 34))
    band_layer(img, (hx, hy, hx + hw - 1, hy + hh - 3), 4,
               [(0, (246, 250, 253)), (0.5, (226, 234, 242)), (1, (196, 210, 224))])
    # Picture window: dark, with the grid of the 35 cells faintly drawn, for the final's bonuses.
    win = gfx.vgrad(560, 400, [(0, (12, 26, 46)), (1, (5, 12, 24))]).convert("RGBA")
    win.alpha_composite(gfx.radial(560, 400, 280, 200, 330, 240, (20, 70, 100, 120), power=1.5))
    wd = ImageDraw.Draw(win)
    for c in range(1, 7):
        wd.line((80 * c, 0, 80 * c, 399), fill=(24, 54, 78))
    for r in range(1, 5):
        wd.line((0, 80 * r, 559, 80 * r), fill=(24, 54, 78))
    img.paste(win, (260, 70))
    d = ImageDraw.Draw(img)
    d.rectangle((258, 68, 821, 471), outline=(10, 20, 34))
    d.rectangle((259, 69, 820, 470), outline=(30, 70, 92))
    # Message band: mid-tone, so both the dark and the light messages of the game stay readable.
    band_layer(img, (254, 478, 825, 527), 8,
               [(0, (114, 140, 156)), (0.5, (98, 122, 138)), (1, (82, 104, 120))])
    d = ImageDraw.Draw(img)
    d.line((262, 478, 817, 478), fill=(170, 196, 210))

    # ---- typing strip and the lamps of the misses
    frame_box(STRIP, 5, (4, 10, 20), (54, 130, 160), edge_w=2)
    band_layer(img, (STRIP[0] + 2, STRIP[1] + 2, STRIP[2] - 2, STRIP[3] - 2), 4,
               [(0, (4, 9, 18)), (0.3, (10, 22, 38)), (1, (14, 30, 50))])
    lamp_rail(img, STRIP)

    # ---- bottom desk under the player panels
    desk = gfx.vgrad(W, H - 626, [(0, (14, 34, 56)), (0.2, (9, 24, 42)), (1, (3, 8, 18))]).convert("RGBA")
    desk.putalpha(200)
    img.alpha_composite(desk, (0, 626))
    d = ImageDraw.Draw(img)
    for x in range(W):
        t = max(0.0, 1 - abs((x - 512) / 520)) ** 0.7
        d.point((x, 626), fill=mix((8, 20, 36), (90, 200, 230), t))
    for x0 in (100, 400, 700):
        # Soft pool of light under each panel; the current player's glow is added by the game.
        img.alpha_composite(gfx.radial(W, H, x0 + 126, 681, 170, 52, (40, 110, 150, 90), power=1.4))

    # ---- side button housing, right
    frame_box((850, 385, 1009, 544), 10, (7, 18, 32), (40, 100, 130), edge_w=1)

    bg = img.convert("RGB")
    px = np.array(bg)
    # The game stretches the patch and copies the wipe over the panel: both must be the flat surface.
    for (x, y, w, h) in (R.box(S, "left panel surface"), R.box(S, "bank figure wipe")):
        area = px[y:y + h, x:x + w]
        assert (area == np.array(PANEL)).all(), f"background region {x},{y} {w}x{h} is not plain panel"
    # The two stretches copied lower down may take in the panel's right edge, but nothing else:
    # copied, they must only wipe captions off the surface and leave the edge as it was.
    for use, (dx, dy) in R.PANEL_COPIES.items():
        x, y, w, h = R.box(S, use)
        src, dst = px[y:y + h, x:x + w], px[dy:dy + h, dx:dx + w]
        assert (src == src[0]).all(), f"{use}: not the same in every row"
        surface = (src[0] == np.array(PANEL)).all(axis=1)
        assert surface.sum() >= w - 3, f"{use}: more than the panel's edge differs from its surface"
        assert (dst[:, ~surface] == src[:, ~surface]).all(), f"{use}: the copy would move the panel's edge"
    bg.save(out_path(S))
    return bg


def main():
    os.makedirs(R.MEDIA, exist_ok=True)
    make_elements()
    make_letters()
    make_logo()
    make_background()


if __name__ == "__main__":
    main()
