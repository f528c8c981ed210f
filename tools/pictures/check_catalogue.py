#!/usr/bin/python3
"""Checks media/data.txt and media/obrazki/N.jpg the way the game reads them.

    tools/pictures/check_catalogue.py [MEDIA_DIR] [--font TTF]

Prints every problem with its line number and exits with 1 if there is any.
"""
import argparse
import os
import sys

from PIL import Image, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from catalogue import form_problems  # noqa: E402

FONT = '/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf'
# room the game gives each text drawn in the 28 px bold font: the caption in
# the left panel, the clue and the answer above the 560 px wide board
LIMITS = {1: ('caption', 200), 2: ('clue', 540), 3: ('answer', 540)}
MIN_RECORDS = 13
SIZE = (560, 400)


def check_line(text):
    """Problems of one record line (without its line feed), and its six fields."""
    problems = []
    if '\r' in text:
        problems.append('carriage return in the line (use LF line ends)')
        text = text.replace('\r', '')
    if text.count('/') != 6:
        return problems + ['%d "/" instead of 6 (every field, the last included, ends with "/")' % text.count('/')], None
    fields = text.split('/')[:6]
    if text.split('/')[6]:
        return problems + ['text after the sixth "/"'], None
    for i, name in ((1, 'caption'), (2, 'clue'), (3, 'answer'), (4, 'form 4'), (5, 'form 5')):
        if not fields[i].strip():
            problems.append('empty ' + name)
    if fields[4].strip() and fields[5].strip():
        problems += form_problems(fields[4], fields[5])
    return problems, fields


def check_picture(path):
    if not os.path.isfile(path):
        return ['picture %s is missing' % path]
    try:
        with Image.open(path) as im:
            fmt, size = im.format, im.size
            im.load()
    except Exception as e:  # any decoder failure is a broken picture
        return ['picture %s cannot be decoded: %s' % (path, e)]
    problems = []
    if fmt != 'JPEG':
        problems.append('picture %s is %s, not JPEG' % (path, fmt))
    if size != SIZE:
        problems.append('picture %s is %dx%d, not %dx%d' % ((path,) + size + SIZE))
    return problems


def check(media, font_path=FONT):
    """Return a list of (line number or 0, message)."""
    data = os.path.join(media, 'data.txt')
    try:
        with open(data, 'rb') as f:
            raw = f.read()
    except OSError as e:
        return [(0, 'cannot read %s: %s' % (data, e))]
    try:
        text = raw.decode('utf-8')
    except UnicodeDecodeError as e:
        return [(0, '%s is not UTF-8: %s' % (data, e))]
    lines = text.split('\n')
    if lines and lines[-1] == '':
        lines.pop()  # a line feed after the last line opens no record
    font = ImageFont.truetype(font_path, 28)
    out = []
    first_line_of = {}
    for n, line in enumerate(lines):
        problems, fields = check_line(line)
        if fields:
            for i, (name, limit) in LIMITS.items():
                width = font.getlength(fields[i])
                if width > limit:
                    problems.append('%s %r is %d px wide, more than %d' % (name, fields[i], width, limit))
            key = fields[4].strip()
            if key in first_line_of:
                problems.append('answer %r already used on line %d' % (key, first_line_of[key]))
            elif key:
                first_line_of[key] = n + 1
        problems += check_picture(os.path.join(media, 'obrazki', '%d.jpg' % n))
        out += [(n + 1, p) for p in problems]
    if len(lines) < MIN_RECORDS:
        out.append((0, '%d records, the game needs at least %d' % (len(lines), MIN_RECORDS)))
    return out


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('media', nargs='?', default=os.path.join(here, '..', '..', 'media'))
    ap.add_argument('--font', default=FONT)
    args = ap.parse_args(argv)
    problems = check(args.media, args.font)
    for line, message in problems:
        print('data.txt:%d: %s' % (line, message) if line else 'data.txt: ' + message)
    if not problems:
        print('catalogue OK')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
