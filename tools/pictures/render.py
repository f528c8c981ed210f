"""Turns one source picture (SVG, PNG, WebP, JPEG) into a 560 x 400 picture.

Cut-outs (drawings on a transparent ground) are cropped to their drawing,
scaled to fit and laid on a soft plain gradient. Photographs close to 7:5 are
cropped lightly; the others are shown whole on a plain dark ground, so
nothing is ever stretched.
"""
import io
import re

from PIL import Image, ImageFilter, ImageOps

W, H = 560, 400
Image.MAX_IMAGE_PIXELS = None  # large renders of our own vector art are expected


def _alpha_box(im):
    return im.getchannel('A').point(lambda v: 255 if v > 8 else 0).getbbox()


def load_svg(path):
    import cairosvg

    def at(scale):
        png = cairosvg.svg2png(url=path, scale=scale, unsafe=True)
        return Image.open(io.BytesIO(png)).convert('RGBA')

    probe = at(1.0)
    box = _alpha_box(probe)
    if not box:
        return probe
    bw, bh = box[2] - box[0], box[3] - box[1]
    # many drawings fill only part of their page: size the drawing, not the page
    scale = max(W / bw, H / bh, 1.0) * 1.5
    scale = min(scale, 8000 / max(probe.size))
    return at(scale)


def load(path):
    if path.lower().endswith('.svg'):
        return load_svg(path)
    im = Image.open(path)
    im.load()
    return im.convert('RGBA')


def is_cutout(im):
    hist = im.getchannel('A').histogram()
    return sum(hist[:200]) > 0.02 * im.width * im.height


def hexrgb(s):
    s = s.lstrip('#')
    if not re.fullmatch(r'[0-9a-fA-F]{6}', s):
        raise ValueError('bad colour ' + s)
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


def gradient(c1, c2):
    """Radial fade from c1 in the middle to c2 at the corners."""
    small = Image.new('RGB', (56, 40))
    px = small.load()
    for y in range(40):
        for x in range(56):
            d = min(1.0, (((x - 27.5) / 28) ** 2 + ((y - 19.5) / 20) ** 2) ** 0.5 / 1.3)
            px[x, y] = tuple(round(a + (b - a) * d) for a, b in zip(c1, c2))
    return small.resize((W, H), Image.BICUBIC)


PAPER = 'fbf8ef'  # behind a cut-out drawing
WALL = '4a4641'   # behind a photograph or painting shown whole


def _ground(opts, default):
    c1 = hexrgb(opts.get('bg', default))
    c2 = hexrgb(opts['bg2']) if 'bg2' in opts else tuple(round(v * 0.86) for v in c1)
    return gradient(c1, c2)


def _cutout(im, opts):
    margin = int(opts.get('margin', 16))
    im = im.crop(_alpha_box(im))
    s = min((W - 2 * margin) / im.width, (H - 2 * margin) / im.height)
    im = im.resize((max(1, round(im.width * s)), max(1, round(im.height * s))), Image.LANCZOS)
    out = _ground(opts, PAPER).convert('RGBA')
    # a faint shadow keeps pale subjects from melting into the ground
    shadow = Image.new('RGBA', im.size, (60, 50, 40, 0))
    shadow.putalpha(im.getchannel('A').point(lambda v: v * 70 // 255))
    shadow = shadow.filter(ImageFilter.GaussianBlur(6))
    x, y = (W - im.width) // 2, (H - im.height) // 2
    out.alpha_composite(shadow, (x + 4, y + 5))
    out.alpha_composite(im, (x, y))
    return out.convert('RGB')


def _photo(im, opts):
    im = im.convert('RGB')
    tol = float(opts.get('crop', 0.25))  # share of the width or height we may cut away
    centre = (float(opts.get('fx', 0.5)), float(opts.get('fy', 0.5)))
    aspect = im.width / im.height
    if 'fill' in opts or (W / H) * (1 - tol) <= aspect <= (W / H) / (1 - tol):
        return ImageOps.fit(im, (W, H), Image.LANCZOS, centering=centre)
    # shown whole, like a print hung on a plain wall: padding with a blurred
    # copy of the picture itself looks like a fault at the sides
    margin = int(opts.get('margin', 0))
    s = min((W - 2 * margin) / im.width, (H - 2 * margin) / im.height)
    fg = im.resize((round(im.width * s), round(im.height * s)), Image.LANCZOS)
    out = _ground(opts, WALL).convert('RGBA')
    x, y = (W - fg.width) // 2, (H - fg.height) // 2
    shadow = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    shadow.paste((10, 8, 6, 150), (x + 4, y + 5, x + 4 + fg.width, y + 5 + fg.height))
    out.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(6)))
    out = out.convert('RGB')
    out.paste(fg, (x, y))
    return out


def compose(im, opts):
    """Fit an RGBA image into W x H without distortion. opts: see catalogue README."""
    if 'box' in opts:
        l, t, r, b = (float(v) for v in opts['box'].split(','))
        im = im.crop((round(l * im.width), round(t * im.height), round(r * im.width), round(b * im.height)))
    if opts.get('mode') != 'photo' and is_cutout(im):
        return _cutout(im, opts)
    return _photo(im, opts)


def parse_opts(text):
    opts = {}
    for part in filter(None, (p.strip() for p in text.split(';'))):
        key, _, value = part.partition('=')
        opts[key.strip()] = value.strip()
    return opts


def fill_pinholes(im):
    """Flatten an assembled puzzle, closing the hair-line gaps between pieces."""
    alpha = im.getchannel('A').point(lambda v: 255 if v > 128 else 0)
    rgb = im.convert('RGB')
    filled = rgb.filter(ImageFilter.MedianFilter(7))
    out = Image.composite(rgb, filled, alpha).convert('RGBA')
    return out.crop(im.getbbox())
