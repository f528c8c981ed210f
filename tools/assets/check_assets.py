#!/usr/bin/python3
"""Checks the files in media/ against what the game takes from them.

Sheets: every region of tools/sheet_regions.csv lies inside its sheet and holds what its row
promises; glyph cells hold a centred letter; the background's copied patches are plain.
Fonts: Liberation Sans, with every Polish letter. Samples: decode, fit the time of their moment,
are audible, of like loudness, and the looping one has no seam.

Exit status 0 when all hold; the last line counts the checks.
"""
import os
import subprocess
import sys

import numpy as np
from PIL import Image, ImageFont

sys.dont_write_bytecode = True  # keep the tree free of compiled caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import regions as R  # noqa: E402

MAGENTA = np.array([255, 0, 255])
RESULTS = []


def check(name, ok, detail=""):
    RESULTS.append((name, bool(ok), detail))


# ---------------------------------------------------------------- sheets

def load_sheet(name):
    """RGBA array as the game sees the sheet: elecc.png has its magenta made transparent."""
    im = np.array(Image.open(os.path.join(R.MEDIA, name)).convert("RGBA")).copy()
    if name == "elecc.png":
        im[(im[..., :3] == MAGENTA).all(axis=2), 3] = 0
    return im


def visible(px):
    """Pixels that show: not transparent and not the mask colour."""
    return (px[..., 3] > 0) & ~(px[..., :3] == MAGENTA).all(axis=2)


def check_regions(table, sheets):
    for r in table:
        tag = f"{r.sheet} {r.use} ({r.x},{r.y} {r.w}x{r.h})"
        im = sheets[r.sheet]
        h, w = im.shape[:2]
        inside = r.x >= 0 and r.y >= 0 and r.x + r.w <= w and r.y + r.h <= h
        check(f"inside sheet: {tag}", inside, f"sheet is {w}x{h}")
        if not inside:
            continue
        px = im[r.y:r.y + r.h, r.x:r.x + r.w]
        vis = visible(px)
        if r.alpha == "opaque":
            check(f"opaque: {tag}", vis.all() and (px[..., 3] == 255).all(),
                  f"{(~vis).sum()} pixels show nothing")
        else:
            share = vis.mean()
            check(f"artwork: {tag}", share >= 0.03, f"only {share:.1%} visible")
        if r.kind in ("swatch", "marker"):
            flat = (px[..., :3] == px[0, 0, :3]).all()
            check(f"flat colour: {tag}", flat, "a stretched swatch must be one colour")


def check_art_overlaps(table, sheets):
    """Two pieces of artwork sharing sheet pixels must leave those pixels empty, or one would
    carry a scrap of the other."""
    arts = [r for r in table if r.sheet == "elecc.png" and r.alpha == "art"]
    im = sheets["elecc.png"]
    for i, a in enumerate(arts):
        for b in arts[i + 1:]:
            x0, y0 = max(a.x, b.x), max(a.y, b.y)
            x1, y1 = min(a.x + a.w, b.x + b.w), min(a.y + a.h, b.y + b.h)
            if x0 < x1 and y0 < y1:
                shown = visible(im[y0:y1, x0:x1]).sum()
                check(f"shared corner empty: {a.use} / {b.use}", shown == 0, f"{shown} pixels visible")


def check_glyphs(sheets):
    im = sheets["lit.png"]
    for kind, drawn_h in (("glyph_large", 73), ("glyph_small", 60)):
        for code in range(35):
            x, y, w, h = R.glyph(kind, code)
            a = im[y:y + h, x:x + w, 3].astype(float)
            tag = f"{kind} {code} {R.LETTERS[code]}"
            ink = a > 128
            check(f"letter present: {tag}", ink.sum() > 60, f"{ink.sum()} solid pixels")
            if ink.sum() == 0:
                continue
            xs = np.nonzero(ink.any(axis=0))[0]
            # The small row is drawn 42 pixels apart: the letter itself must stay near 40 wide.
            if kind == "glyph_small":
                check(f"fits 42-pixel spacing: {tag}", xs[-1] - xs[0] + 1 <= 41, f"{xs[-1] - xs[0] + 1} wide")
            centre = (xs[0] + xs[-1]) / 2
            want = 32.5 if kind == "glyph_large" else 25.5
            check(f"centred: {tag}", abs(centre - want) <= 3, f"ink centre at x {centre}")
            hidden = a[drawn_h:].max() if drawn_h < h else 0
            check(f"within drawn rows: {tag}", hidden <= 64, f"alpha {hidden} below row {drawn_h}")
    # Every letter must differ from every other: a copy-paste slip would show here.
    for kind in ("glyph_large", "glyph_small"):
        cells = [im[R.glyph(kind, c)[1]:R.glyph(kind, c)[1] + R.glyph(kind, c)[3],
                    R.glyph(kind, c)[0]:R.glyph(kind, c)[0] + R.glyph(kind, c)[2], 3] for c in range(35)]
        same = [(i, j) for i in range(35) for j in range(i + 1, 35) if np.array_equal(cells[i], cells[j])]
        check(f"35 distinct letters: {kind}", not same, f"identical cells {same}")


def check_panel_fill(sheets):
    """The final's count wipes a player's score by stretching the panel-fill swatch over panel
    x 105..238, y 15..48: there the panel must be that very colour, or the wipe would show."""
    im = sheets["elecc.png"]
    px, py, _, _ = R.box("elecc.png", "player panel")
    fx, fy, _, _ = R.box("elecc.png", "player panel fill")
    fill = im[fy, fx, :3]
    area = im[py + 15:py + 49, px + 105:px + 239, :3]
    differ = (~(area == fill).all(axis=2)).sum()
    check("score wipe matches the panel", differ == 0, f"{differ} pixels differ from {tuple(fill)}")


def check_background(sheets):
    bg = sheets["tlo3.png"]
    check("background is 1024 x 768", bg.shape[:2] == (768, 1024), f"{bg.shape[1]}x{bg.shape[0]}")
    check("background fully opaque", (bg[..., 3] == 255).all())
    # The final stretches the 5 x 5 patch at (20, 50) over the panel's top and copies the bank
    # wipe over the figure: both plain surface.
    sx, sy, sw, sh = R.box("tlo3.png", "left panel surface")
    colour = bg[sy, sx, :3]
    for use in ("left panel surface", "bank figure wipe"):
        x, y, w, h = R.box("tlo3.png", use)
        area = bg[y:y + h, x:x + w, :3]
        check(f"plain panel surface: {use}", (area == colour).all(axis=2).all(),
              f"{(~(area == colour).all(axis=2)).sum()} pixels differ from {tuple(colour)}")
    # The two stretches copied lower down wipe the captions there. They may take in the panel's
    # edge, as long as the copy leaves that edge where it was.
    for use, (dx, dy) in R.PANEL_COPIES.items():
        x, y, w, h = R.box("tlo3.png", use)
        src, dst = bg[y:y + h, x:x + w, :3], bg[dy:dy + h, dx:dx + w, :3]
        surface = (src == colour).all(axis=2).all(axis=0)
        check(f"plain panel surface: {use}", (src == src[0]).all() and surface.sum() >= w - 3,
              f"{w - surface.sum()} columns are not surface, rows alike: {(src == src[0]).all()}")
        moved = (dst[:, ~surface] != src[:, ~surface]).any(axis=2).sum()
        check(f"copy keeps the panel's edge: {use}", moved == 0, f"{moved} edge pixels would change")
    check_final_lift(bg)
    check_lamp_rail(bg)


def check_final_lift(bg):
    """The final veils the screen and copies three regions of the background back over it. Each
    region must be a panel, edge to edge: on every side its outermost line is the panel's light
    edge and the dark room lies just outside, or the veil's border would cut through a surface
    or a halo. The miss lamps straddle the typing strip's left edge, so the lamps' rail stands
    in for that side (see check_lamp_rail)."""
    rgb = bg[..., :3].astype(int)
    sx, sy, sw, sh = R.box("tlo3.png", "typing strip")
    capped = {"typing strip": {"left": range(sy, sy + sh)}}
    for use in ("left panel", "board and clue and messages", "typing strip"):
        x, y, w, h = R.box("tlo3.png", use)
        ys, xs = np.arange(y + 8, y + h - 8), np.arange(x + 8, x + w - 8)
        sides = {"left": (rgb[ys, x], rgb[ys, x - 1], ys), "right": (rgb[ys, x + w - 1], rgb[ys, x + w], ys),
                 "top": (rgb[y, xs], rgb[y - 1, xs], xs), "bottom": (rgb[y + h - 1, xs], rgb[y + h, xs], xs)}
        for side, (inner, outer, along) in sides.items():
            keep = ~np.isin(along, list(capped.get(use, {}).get(side, [])))
            if not keep.any():
                continue
            # The edge is a light line; the room beside it is dark.
            edge = (inner.max(axis=1) - outer.max(axis=1) >= 40)[keep].mean()
            check(f"final's lifted region is one panel: {use}, {side} side", edge >= 0.9,
                  f"{edge:.0%} of it runs along a panel edge")


def veiled(rgb):
    """A colour of the background under the final's veil: the final-veil swatch of elecc.png
    tinted (30, 50, 30, 50) over it, blended as premultiplied."""
    x, y, _, _ = R.box("elecc.png", "final veil")
    swatch = np.array(Image.open(os.path.join(R.MEDIA, "elecc.png")).convert("RGB"), float)[y, x]
    return rgb * (1 - 50 / 255) + swatch * np.array((30, 50, 30)) / 255


def check_lamp_rail(bg):
    """The lamps of the misses sit in a rail that is the typing strip's left end: it must run the
    strip's full height (no notch in the strip's edge above or below it), hold every lamp, and,
    since the final veils the rail's left part but lifts the strip back, be of tones the veil
    hardly changes, or a seam would run down the lamps."""
    rgb = bg[..., :3].astype(float)
    x0, x1 = R.LAMP_RAIL_X
    _, sy, _, sh = R.box("tlo3.png", "typing strip")
    y0, y1 = sy, sy + sh - 1
    lx, ly = R.MISS_LAMP_XY
    lit = rgb.max(axis=2) >= 90          # the room round the panels, even where it glows, is darker
    col = (x0 + lx) // 2                 # between the rail's rim and the lamps
    inside = lit[y0 + 6:y1 - 5, col].all() and lit[y0, x0 + 6:lx].all() and lit[y1, x0 + 6:lx].all()
    outside = not lit[y0 - 2, x0:x1 + 1].any() and not lit[y1 + 2, x0:x1 + 1].any()
    check("lamp rail runs the typing strip's height", inside and outside,
          f"rail at x {col}: rows {y0}..{y1} lit {inside}, room above and below {outside}")
    lamps = [(lx, ly + R.MISS_LAMP_STEP * i) for i in range(3)]
    held = all(x0 < x and x + 8 < x1 and y0 < y and y + 8 < y1 for x, y in lamps)
    check("lamp rail holds the three lamps", held, f"rail x {x0}..{x1}, lamps {lamps}")
    # The seam would run between the last veiled column and the first lifted one.
    edge = rgb[y0:y1 + 1, R.box("tlo3.png", "typing strip")[0] - 1]
    weights = np.array((0.299, 0.587, 0.114))
    shift = np.abs((veiled(edge) - edge) @ weights).max()
    check("lamp rail keeps its look under the final's veil", shift <= 8,
          f"the veil changes the brightness of the rail beside the strip's edge by {shift:.1f}")


def over(dst, src, x, y):
    """`src` (RGBA, 0..255) laid at (x, y) over the RGB float image `dst`, clipped to it."""
    h, w = dst.shape[:2]
    x0, y0, x1, y1 = max(x, 0), max(y, 0), min(x + src.shape[1], w), min(y + src.shape[0], h)
    if x0 >= x1 or y0 >= y1:
        return
    part = src[y0 - y:y1 - y, x0 - x:x1 - x].astype(float)
    a = part[..., 3:] / 255
    dst[y0:y1, x0:x1] = part[..., :3] * a + dst[y0:y1, x0:x1] * (1 - a)


def luminance(rgb):
    c = np.asarray(rgb, float) / 255
    c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return c @ [0.2126, 0.7152, 0.0722]


def check_clue_strip(sheets):
    """The clue is drawn dark (22, 22, 22), 28 pixels bold, centred at (530, 32), on the strip of
    the background; the final lays its seven column plates where the strip is and must hide it
    whole, with nothing light left round them or between them."""
    bg = sheets["tlo3.png"][..., :3].astype(float)
    # Room for a clue of 500 pixels, from the top of the line to the bottom of its descenders.
    box = bg[32:65, 280:781]
    ratio = (luminance(box).min() + 0.05) / (luminance((22, 22, 22)) + 0.05)
    check("clue strip light behind the clue", ratio >= 7, f"contrast down to {ratio:.1f} : 1")
    x, y, w, h = R.box("elecc.png", "final column header")
    plate = sheets["elecc.png"][y:y + h, x:x + w][:, ::-1]   # drawn mirrored
    screen = bg.copy()
    f = R.FINAL_HEADERS
    for c in range(f["count"]):
        over(screen, plate, f["x"] + f["step"] * c, f["y"])
    bx, by, bw, bh = R.final_header_bar()
    around = screen[by - 12:by + bh, bx - 12:bx + bw + 12]
    light = (around.min(axis=2) > 120).sum()
    check("final's column plates hide the clue strip", light == 0, f"{light} light pixels left round them")
    dark = screen[by:by + bh, bx:bx + bw].max(axis=2).mean()
    check("final's column plates are dark under their green numbers", dark < 90, f"mean {dark:.0f}")


def opaque_rows(alpha):
    """Runs (first, last) of rows that hold solid pixels: tile rows and lines of lettering."""
    rows = np.nonzero((alpha >= 240).sum(axis=1) >= 10)[0]
    runs = []
    for r in rows:
        if runs and r == runs[-1][1] + 1:
            runs[-1][1] = r
        else:
            runs.append([r, r])
    return runs


def solid_span(alpha, rows):
    cols = np.nonzero((alpha[rows[0]:rows[1] + 1] >= 240).any(axis=0))[0]
    return cols[0], cols[-1]


def check_logo(sheets):
    """Pieces 3 and 4 of the logo sheet are drawn twice: unscaled at rest on the title, and shrunk
    to 155 x 230 in the final's corner. On the title "ODSŁ" and "ONA" make one row; in the final
    "ONA" stands just under "ODSŁ", within the screen, with a subtitle big enough to read."""
    im = sheets["M L.png"]
    first = R.box("M L.png", "logo lettering first line")
    second = R.box("M L.png", "logo lettering second line")
    a3 = im[first[1]:first[1] + first[3], first[0]:first[0] + first[2], 3]
    a4 = im[second[1]:second[1] + second[3], second[0]:second[0] + second[2], 3]
    r3, r4 = opaque_rows(a3), opaque_rows(a4)
    ok = len(r3) == 1 and len(r4) == 2
    check("logo pieces: one row of tiles, and tiles with a subtitle", ok, f"rows {r3} and {r4}")
    if not ok:
        return
    (t3x, t3y), (t4x, t4y) = R.LOGO_TITLE_REST
    s3, s4 = solid_span(a3, r3[0]), solid_span(a4, r4[0])
    step = (t4y + r4[0][0]) - (t3y + r3[0][0])
    gap = (t4x + s4[0]) - (t3x + s3[1])
    check("title: the name is one row", abs(step) <= 6 and 0 <= gap <= 14,
          f"second part {step} pixels lower, {gap} pixels after the first")
    (f3x, f3y, fw, fh), (f4x, f4y, _, _) = R.LOGO_FINAL
    sx, sy = fw / first[2], fh / first[3]
    top4 = f4y + r4[0][0] * sy
    bottom3 = f3y + (r3[0][1] + 1) * sy
    check("final: the second row just under the first", 4 <= top4 - bottom3 <= 24,
          f"{top4 - bottom3:.0f} pixels between the rows")
    sub_top = f4y + r4[1][0] * sy
    sub_h = (r4[1][1] - r4[1][0] + 1) * sy
    check("final: the subtitle close under the name and readable", sub_top - (f4y + (r4[0][1] + 1) * sy) <= 16
          and sub_h >= 12, f"{sub_h:.0f} pixels high")
    right = max(f4x + (solid_span(a4, r)[1] + 1) * sx for r in r4)
    check("final: the logo within the screen", right <= 1018, f"reaches x {right:.0f}")


def check_title_version(sheets):
    """The title prints its version line over the pieces at rest: it must stand on the plain
    dark the title clears the screen to, not on a card or its halo."""
    screen = np.zeros((768, 1024, 3)) + (0, 5, 5)
    rest = R.LOGO_TITLE_REST
    uses = ("logo backdrop left", "logo backdrop right", "logo lettering first line",
            "logo lettering second line")
    im = sheets["M L.png"]
    for n, use in enumerate(uses):
        x, y, w, h = R.box("M L.png", use)
        over(screen, im[y:y + h, x:x + w], *rest[n % 2])
    vx, vy, text = R.TITLE_VERSION
    fnt = ImageFont.truetype(os.path.join(R.MEDIA, "arialbd.ttf"), 28)
    l, t, r, b = fnt.getbbox(text, anchor="la")
    area = screen[vy + t - 6:vy + b + 6, vx + l - 6:vx + r + 6]
    stray = np.abs(area - (0, 5, 5)).max()
    check("title: version line on the plain dark", stray <= 10, f"colours differ from the ground by {stray:.0f}")


def check_help_panel(sheets):
    """The help screens lay a tinted veil and then the frame over the game; the body text must
    stay readable over the brightest board (white), at a contrast of at least 4.5 : 1."""
    im = sheets["elecc.png"].astype(float) / 255
    vx, vy, _, _ = R.box("elecc.png", "help veil")
    fx, fy, fw, fh = R.box("elecc.png", "help screen frame")

    def over(dst, px, tint):
        # The library's default blending of premultiplied pixels, tinted per component.
        src = np.concatenate([px[:3] * px[3], px[3:]]) * np.array(tint) / 255
        return src[:3] + dst * (1 - src[3])

    def luminance(rgb):
        c = np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
        return float(c @ [0.2126, 0.7152, 0.0722])

    for name, veil_alpha in (("rules", 180), ("information", 170)):
        worst = 0.0
        for yy in range(fy + 8, fy + fh - 8, 4):
            out = over(np.ones(3), im[vy, vx], (50, 50, 50, veil_alpha))
            out = over(out, im[yy, fx + fw // 2], (255, 255, 255, 255))
            worst = max(worst, luminance(out))
        text = min(luminance(np.array(c) / 255) for c in ((133, 166, 166), (16, 166, 166), (160, 160, 20),
                                                            (200, 200, 200)))
        ratio = (text + 0.05) / (worst + 0.05)
        check(f"help text readable over a white board: {name}", ratio >= 4.5, f"contrast {ratio:.1f} : 1")


def check_sizes(sheets):
    for name in ("elecc.png", "M L.png", "lit.png", "tlo3.png"):
        w, h = R.extent(name)
        ih, iw = sheets[name].shape[:2]
        check(f"sheet holds every region: {name}", iw >= w and ih >= h, f"{iw}x{ih}, needs {w}x{h}")
    lit = Image.open(os.path.join(R.MEDIA, "lit.png"))
    check("lit.png has real alpha", lit.mode == "RGBA")
    logo = Image.open(os.path.join(R.MEDIA, "M L.png"))
    check("M L.png has real alpha", logo.mode == "RGBA")


# ---------------------------------------------------------------- fonts

def check_fonts():
    polish = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"
    for fname, style in (("arialbd.ttf", "Bold"), ("arial.ttf", "Regular")):
        path = os.path.join(R.MEDIA, fname)
        if not os.path.exists(path):
            check(f"font present: {fname}", False)
            continue
        f = ImageFont.truetype(path, 28)
        check(f"font is Liberation Sans {style}: {fname}", f.getname() == ("Liberation Sans", style),
              str(f.getname()))
        missing = bytes(f.getmask("\u0378"))  # an unassigned code point shows the missing-glyph box
        lacking = [ch for ch in polish if bytes(f.getmask(ch)) == missing or f.getmask(ch).getbbox() is None]
        check(f"Polish letters: {fname}", not lacking, f"no glyph for {''.join(lacking)}")


# ---------------------------------------------------------------- samples

# Longest each sample may last, from the moment it sounds at (seconds); the loop also a shortest.
SAMPLE_LIMITS = {
    0: (1.5, 4.0),   # title jingle under a 4.5 s animation
    1: (0.05, 0.6),  # ding, repeated every 0.8 s
    2: (0.2, 1.0),   # chime before a 1 s pause
    3: (0.1, 0.8),   # letter not on the board
    4: (1.0, 3.0),   # right answer
    5: (2.0, 5.0),   # final won
    6: (0.5, 2.0),   # time up
    7: (0.005, 0.06),  # key click, repeated every 0.02 s at the fastest count
    8: (0.5, 2.0),   # points taken in the final
    9: (4.0, 8.0),   # tension loop
    10: (0.2, 1.0),  # unknown word or wrong answer
}


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.float32).astype(float)


def short_term_db(x, win):
    n = max(1, int(win))
    if len(x) <= n:
        return 10 * np.log10(np.mean(x ** 2) + 1e-12)
    c = np.concatenate([[0], np.cumsum(x ** 2)])
    return 10 * np.log10(((c[n:] - c[:-n]) / n).max() + 1e-12)


def check_samples():
    loud = {}
    for i, (lo, hi) in SAMPLE_LIMITS.items():
        path = os.path.join(R.MEDIA, "samp", f"s{i}.ogg")
        if not os.path.exists(path):
            check(f"sample present: s{i}.ogg", False)
            continue
        kind = subprocess.run(["soxi", "-t", path], capture_output=True, text=True).stdout.strip()
        check(f"Ogg Vorbis: s{i}.ogg", kind == "vorbis", kind)
        rate = int(subprocess.run(["soxi", "-r", path], capture_output=True, text=True).stdout)
        try:
            x = decode(path)
        except subprocess.CalledProcessError as e:
            check(f"decodes: s{i}.ogg", False, e.stderr.decode()[-200:])
            continue
        check(f"decodes: s{i}.ogg", len(x) > 0)
        dur = len(x) / rate
        check(f"duration {lo}..{hi} s: s{i}.ogg", lo <= dur <= hi, f"{dur:.3f} s")
        peak = np.max(np.abs(x)) if len(x) else 0
        check(f"audible: s{i}.ogg", peak > 0.1, f"peak {peak:.3f}")
        check(f"no clipping: s{i}.ogg", peak < 0.999, f"peak {peak:.3f}")
        loud[i] = short_term_db(x, 0.05 * rate)
        if i == 9:
            check_loop_seam(x)
    if loud:
        mid = float(np.median(list(loud.values())))
        for i, db in loud.items():
            check(f"loudness near the others: s{i}.ogg", abs(db - mid) <= 4.0,
                  f"{db:.1f} dB against a median of {mid:.1f} dB (loudest 50 ms)")


def check_loop_seam(x):
    """Played as a loop, the step from the last sample to the first must look like any other step."""
    steps = np.abs(np.diff(x))
    seam = abs(x[0] - x[-1])
    typical = np.percentile(steps, 99.5)
    check("s9.ogg loops without a click", seam <= typical, f"seam step {seam:.4f}, 99.5% of steps <= {typical:.4f}")
    # And the slope goes on: the step into the first sample is like the step before it.
    bend = abs((x[0] - x[-1]) - (x[-1] - x[-2]))
    usual = np.percentile(np.abs(np.diff(x, 2)), 99.5)
    check("s9.ogg keeps its slope across the seam", bend <= usual, f"bend {bend:.4f}, 99.5% of bends <= {usual:.4f}")
    # A fade at either end would also betray the seam: both ends must carry sound.
    edge = int(0.05 * 44100)
    body = np.sqrt(np.mean(x ** 2))
    for name, part in (("start", x[:edge]), ("end", x[-edge:])):
        rms = np.sqrt(np.mean(part ** 2))
        check(f"s9.ogg not faded at its {name}", rms > 0.3 * body, f"rms {rms:.4f} against {body:.4f}")


def main():
    table = R.all_regions()
    names = sorted({r.sheet for r in table})
    sheets = {}
    for n in names:
        path = os.path.join(R.MEDIA, n)
        check(f"sheet present: {n}", os.path.exists(path))
        if os.path.exists(path):
            sheets[n] = load_sheet(n)
    if len(sheets) == len(names):
        check_sizes(sheets)
        check_regions(table, sheets)
        check_art_overlaps(table, sheets)
        check_glyphs(sheets)
        check_panel_fill(sheets)
        check_background(sheets)
        check_clue_strip(sheets)
        check_logo(sheets)
        check_title_version(sheets)
        check_help_panel(sheets)
    check_fonts()
    check_samples()
    failed = [r for r in RESULTS if not r[1]]
    for name, _, detail in failed:
        print(f"FAIL {name}: {detail}")
    verbose = "-v" in sys.argv
    if verbose:
        for name, ok, detail in RESULTS:
            if ok:
                print(f"ok   {name} {detail}")
    print(f"assets: {len(RESULTS) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
