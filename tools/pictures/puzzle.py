"""Puts a painting back together from the pieces of a jigsaw board.

A board file names the background size and, for each piece, the position of
its centre as a fraction of that size. The pieces overlap through their tabs,
so the exact scale is found by trying sizes near the nominal one and keeping
the size whose pieces cover a full rectangle with the least overlap.
"""
import io
import re

from PIL import Image, ImageChops

PIECE = re.compile(r'"pixmapfile"\s*:\s*"image/([^"]+)",\s*"x"\s*:\s*"([\d.]+)",\s*"y"\s*:\s*"([\d.]+)"')


def parse_board(text):
    width = int(re.search(r'"width"\s*:\s*(\d+)', text).group(1))
    height = int(re.search(r'"height"\s*:\s*(\d+)', text).group(1))
    pieces = [(name, float(x), float(y)) for name, x, y in PIECE.findall(text)]
    if not pieces:
        raise ValueError('board has no pieces')
    return width, height, pieces


def _fit(pieces, w, h):
    pad = 300
    acc = Image.new('L', (w + 2 * pad, h + 2 * pad), 0)
    total = 0
    for im, mask, x, y in pieces:
        layer = Image.new('L', acc.size, 0)
        layer.paste(mask, (round(x * w - im.width / 2) + pad, round(y * h - im.height / 2) + pad))
        acc = ImageChops.add(acc, layer)
        total += mask.histogram()[1]
    union = sum(acc.histogram()[1:])
    box = acc.getbbox()
    return union / ((box[2] - box[0]) * (box[3] - box[1])) - (total - union) / union


def assemble(board_text, read_piece):
    """read_piece(name) -> bytes of that piece. Returns the RGBA painting."""
    bw, bh, layout = parse_board(board_text)
    pieces = []
    for name, x, y in layout:
        im = Image.open(io.BytesIO(read_piece(name))).convert('RGBA')
        mask = im.getchannel('A').point(lambda v: 1 if v > 128 else 0)
        pieces.append((im, mask, x, y))
    w, h = bw, bh
    for _ in range(2):  # horizontal and vertical spacing hardly interact
        w = max(range(int(bw * 0.95), int(bw * 1.06)), key=lambda c: _fit(pieces, c, h))
        h = max(range(int(bh * 0.95), int(bh * 1.06)), key=lambda c: _fit(pieces, w, c))
    canvas = Image.new('RGBA', (w + 600, h + 600), (0, 0, 0, 0))
    for im, _, x, y in pieces:
        canvas.alpha_composite(im, (round(x * w - im.width / 2) + 300, round(y * h - im.height / 2) + 300))
    return canvas.crop(canvas.getbbox())
