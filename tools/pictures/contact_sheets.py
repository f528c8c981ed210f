#!/usr/bin/python3
"""Contact sheets of the catalogue: every picture with its number, answer,
caption and clue, for reviewing the whole catalogue by eye.

    tools/pictures/contact_sheets.py OUT_DIR [--media DIR] [--per N] [--thumb W] [--cols N]

Writes OUT_DIR/katalog-NNN.jpg, one sheet per N records (default 50).
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_catalogue import FONT  # noqa: E402

REGULAR = FONT.replace('-Bold', '-Regular')


def read_records(media):
    with open(os.path.join(media, 'data.txt'), encoding='utf-8') as f:
        lines = f.read().split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    return [line.split('/')[:6] for line in lines]


def cell(media, n, fields, tw, th, bold, plain, label):
    """One picture with its texts below; a text too long is cut at the cell's edge."""
    out = Image.new('RGB', (tw, th + 3 * label + 12), 'white')
    with Image.open(os.path.join(media, 'obrazki', '%d.jpg' % n)) as im:
        out.paste(im.convert('RGB').resize((tw, th), Image.LANCZOS))
    d = ImageDraw.Draw(out)
    d.text((0, th + 2), '%d %s' % (n, fields[3]), fill='black', font=bold)
    d.text((0, th + label + 5), fields[1], fill='#2a7a2a', font=plain)
    d.text((0, th + 2 * label + 8), fields[2], fill='#555555', font=plain)
    return out


def sheet(media, first, records, thumb, cols):
    tw, th = thumb, thumb * 5 // 7
    label = max(11, thumb // 16)
    bold, plain = ImageFont.truetype(FONT, label), ImageFont.truetype(REGULAR, label)
    cells = [cell(media, first + k, fields, tw, th, bold, plain, label) for k, fields in enumerate(records)]
    ch = cells[0].height
    rows = (len(cells) + cols - 1) // cols
    out = Image.new('RGB', (cols * (tw + 8), rows * (ch + 8)), 'white')
    for k, c in enumerate(cells):
        out.paste(c, ((k % cols) * (tw + 8) + 4, (k // cols) * (ch + 8) + 4))
    return out


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('out')
    ap.add_argument('--media', default=os.path.join(here, '..', '..', 'media'))
    ap.add_argument('--per', type=int, default=50)
    ap.add_argument('--thumb', type=int, default=224, help='width of a picture on the sheet')
    ap.add_argument('--cols', type=int, default=5)
    args = ap.parse_args(argv)
    records = read_records(args.media)
    os.makedirs(args.out, exist_ok=True)
    for first in range(0, len(records), args.per):
        path = os.path.join(args.out, 'katalog-%03d.jpg' % first)
        sheet(args.media, first, records[first:first + args.per], args.thumb, args.cols).save(path, 'JPEG', quality=80, optimize=True)
        print(path)


if __name__ == '__main__':
    main()
