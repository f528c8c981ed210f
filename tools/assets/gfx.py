"""Small drawing helpers shared by the sheet generator: gradients, anti-aliased shapes, glows, text."""
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/liberation2"
BOLD = os.path.join(FONT_DIR, "LiberationSans-Bold.ttf")
REGULAR = os.path.join(FONT_DIR, "LiberationSans-Regular.ttf")

MAGENTA = (255, 0, 255)

_fonts = {}


def font(size, bold=True):
    key = (size, bold)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(BOLD if bold else REGULAR, size)
    return _fonts[key]


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def vgrad(w, h, stops):
    """Vertical gradient through (position 0..1, colour) stops, RGB."""
    col = Image.new("RGB", (1, h))
    px = col.load()
    for y in range(h):
        t = y / max(1, h - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                px[0, y] = mix(c0, c1, (t - p0) / max(1e-9, p1 - p0))
                break
    return col.resize((w, h), Image.NEAREST)


def radial(w, h, cx, cy, rx, ry, colour, power=2.0):
    """RGBA image: `colour` fading from full at (cx, cy) to nothing at the ellipse (rx, ry)."""
    small = 4
    sw, sh = max(1, w // small), max(1, h // small)
    mask = Image.new("L", (sw, sh))
    px = mask.load()
    for y in range(sh):
        dy = ((y + 0.5) * small - cy) / ry
        for x in range(sw):
            dx = ((x + 0.5) * small - cx) / rx
            d = (dx * dx + dy * dy) ** 0.5
            px[x, y] = int(255 * max(0.0, 1.0 - d) ** power) if d < 1 else 0
    mask = mask.resize((w, h), Image.BICUBIC)
    img = Image.new("RGBA", (w, h), tuple(colour[:3]) + (0,))
    img.putalpha(ImageChops.multiply(mask, Image.new("L", (w, h), colour[3] if len(colour) > 3 else 255)))
    return img


def rrect_mask(w, h, box, r, ss=4):
    """Anti-aliased mask of a rounded rectangle `box` (x0, y0, x1, y1 inclusive) in a w x h field."""
    big = Image.new("L", (w * ss, h * ss), 0)
    x0, y0, x1, y1 = box
    ImageDraw.Draw(big).rounded_rectangle(
        (x0 * ss, y0 * ss, (x1 + 1) * ss - 1, (y1 + 1) * ss - 1), radius=r * ss, fill=255)
    return big.resize((w, h), Image.BOX)


def text_mask(size, text, fnt, xy, anchor="ls"):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).text(xy, text, font=fnt, fill=255, anchor=anchor)
    return m


def shift(mask, dx, dy):
    """Moves a mask without wrapping round the edges."""
    out = Image.new(mask.mode, mask.size, 0)
    out.paste(mask, (dx, dy))
    return out


def dilate(mask, px):
    return mask.filter(ImageFilter.MaxFilter(2 * px + 1))
