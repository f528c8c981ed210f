"""Pictures of Polish things that no package holds as they are, drawn here
as SVG: a pisanka, a plate of pierogi, a Midsummer wreath afloat with its
candle, a ring of kiełbasa, a borowik and an obwarzanek.

Each is drawn from what the thing is, so that a Polish family names it at
once; none is a picture of something else renamed. build.py renders them
like any other drawing (package "drawn", path = the name below).

    /usr/bin/python3 tools/pictures/draw.py OUT_DIR   # writes NAME.svg of each, for a look
"""
import math
import os
import random
import sys

PACKAGE = 'drawn'
VERSION = '1'


def _svg(width, height, body, defs=''):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>' % (width, height, width, height, defs, body))


def _star(cx, cy, r_out, r_in, points, rotation=0.0):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = rotation + math.pi * k / points
        pts.append('%.1f,%.1f' % (cx + r * math.sin(a), cy - r * math.cos(a)))
    return ' '.join(pts)


EGG = 'M200,30 C292,30 340,170 340,255 C340,340 280,392 200,392 C120,392 60,340 60,255 C60,170 108,30 200,30 Z'


def pisanka():
    """An Easter egg dyed deep red and scratched with folk bands: a belt of
    eight-pointed stars, zigzags, dots and teardrops."""
    body = ['<g clip-path="url(#egg)">', '<rect width="400" height="420" fill="#b0132b"/>']
    # the belt of stars on black
    body.append('<rect x="0" y="205" width="400" height="96" fill="#1d1a1a"/>')
    for y in (205, 301):
        body.append('<rect x="0" y="%d" width="400" height="7" fill="#f6c21c"/>' % (y - 3))
    for i in range(5):
        cx = 40 + i * 80
        body.append('<polygon points="%s" fill="#f6f1e4"/>' % _star(cx, 253, 34, 14, 8))
        body.append('<polygon points="%s" fill="#b0132b"/>' % _star(cx, 253, 17, 8, 8, math.pi / 8))
        body.append('<circle cx="%d" cy="253" r="5" fill="#f6c21c"/>' % cx)
    # zigzag bands above and below the belt
    for y0, colour in ((160, '#f6c21c'), (335, '#f6c21c')):
        pts = ' '.join('%d,%d' % (x, y0 + (14 if (x // 20) % 2 else -14)) for x in range(-20, 440, 20))
        body.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
                    % (pts, colour))
        body.append('<polyline points="%s" fill="none" stroke="#f6f1e4" stroke-width="2.5" '
                    'transform="translate(0,14)"/>' % pts)
    # rows of dots
    for y in (190, 318):
        for x in range(10, 400, 22):
            body.append('<circle cx="%d" cy="%d" r="4.5" fill="#f6f1e4"/>' % (x, y))
    # teardrops fanning from the crown and from the foot
    for cx, cy, turn in ((200, 36, 0), (200, 392, 180)):
        for k in range(-4, 5):
            a = turn + k * 19
            body.append('<path d="M0,0 C10,22 10,52 0,64 C-10,52 -10,22 0,0 Z" fill="#f6f1e4" '
                        'transform="translate(%d,%d) rotate(%d) translate(0,26)"/>' % (cx, cy, a))
    body.append('<circle cx="200" cy="36" r="16" fill="#f6c21c"/>')
    body.append('<circle cx="200" cy="392" r="16" fill="#f6c21c"/>')
    # light from the upper left, shade along the right
    body.append('<path d="%s" fill="url(#shade)"/>' % EGG)
    body.append('</g>')
    body.append('<path d="%s" fill="none" stroke="#5a0712" stroke-width="3"/>' % EGG)
    defs = ('<clipPath id="egg"><path d="%s"/></clipPath>'
            '<radialGradient id="shade" cx="0.36" cy="0.3" r="0.8">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
            '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.85" stop-color="#000000" stop-opacity="0.18"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0.38"/></radialGradient>' % EGG)
    return _svg(400, 420, ''.join(body), defs)


def _pieróg(x, y, angle, scale=1.0, seed=0):
    """One pieróg: a half-moon of dough with a pinched, wavy rim."""
    rnd = random.Random(seed)
    parts = ['<g transform="translate(%.1f,%.1f) rotate(%.1f) scale(%.2f)">' % (x, y, angle, scale)]
    parts.append('<ellipse cx="4" cy="10" rx="96" ry="20" fill="#000" opacity="0.16"/>')
    # the rim: scallops along the arc
    for k in range(15):
        a = math.pi * (k / 14.0)
        px, py = -88 * math.cos(a), -70 * math.sin(a)
        parts.append('<circle cx="%.1f" cy="%.1f" r="13" fill="#ecd3a0" stroke="#c9a86b" stroke-width="2"/>'
                     % (px, py + 2))
    parts.append('<path d="M-90,4 A90,74 0 0 1 90,4 Q0,22 -90,4 Z" fill="url(#dough)" stroke="#c9a86b" '
                 'stroke-width="2"/>')
    # a fold line where the dough was pressed shut, and a few browned spots
    parts.append('<path d="M-74,-6 A74,58 0 0 1 74,-6" fill="none" stroke="#d8bb80" stroke-width="3"/>')
    for _ in range(3):
        parts.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#d9a85a" opacity="0.55"/>'
                     % (rnd.randint(-45, 45), rnd.randint(-40, -12), rnd.randint(7, 12), rnd.randint(4, 7)))
    parts.append('</g>')
    return ''.join(parts)


def pierogi():
    """A plate of pierogi with browned onion."""
    body = ['<ellipse cx="300" cy="222" rx="290" ry="160" fill="#000" opacity="0.12"/>',
            '<ellipse cx="300" cy="212" rx="286" ry="158" fill="#ffffff" stroke="#b9c3cc" stroke-width="3"/>',
            '<ellipse cx="300" cy="212" rx="222" ry="116" fill="#f1f4f6" stroke="#d7dee4" stroke-width="3"/>',
            '<ellipse cx="300" cy="212" rx="266" ry="146" fill="none" stroke="#2f62a8" stroke-width="5"/>']
    for x, y, a, s, seed in ((215, 175, -12, 1.0, 1), (385, 170, 10, 1.0, 2), (300, 205, 2, 1.05, 3),
                             (210, 262, -6, 1.0, 4), (390, 262, 8, 1.0, 5)):
        body.append(_pieróg(x, y, a, s, seed))
    rnd = random.Random(7)
    for _ in range(26):  # browned onion
        x, y = rnd.randint(170, 430), rnd.randint(140, 280)
        body.append('<path d="M%d,%d q6,-5 12,0" fill="none" stroke="#a8641e" stroke-width="4" '
                    'stroke-linecap="round" transform="rotate(%d %d %d)"/>' % (x, y, rnd.randint(0, 180), x, y))
    defs = ('<radialGradient id="dough" cx="0.45" cy="0.35" r="0.8">'
            '<stop offset="0" stop-color="#fbf0d6"/><stop offset="1" stop-color="#e6c991"/></radialGradient>')
    return _svg(600, 400, ''.join(body), defs)


def _flower(kind, x, y, r, turn):
    out = []
    if kind == 'daisy':
        for k in range(12):
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" stroke="#d9d9d9" '
                       'stroke-width="1" transform="rotate(%d %.1f %.1f)"/>'
                       % (x, y - r * 0.6, r * 0.22, r * 0.55, turn + k * 30, x, y))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#f2b705"/>' % (x, y, r * 0.32))
    elif kind == 'poppy':
        for k in range(4):
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#d7261e" stroke="#a3160f" stroke-width="1.5" '
                       'transform="rotate(%d %.1f %.1f)"/>' % (x, y - r * 0.38, r * 0.58, turn + k * 90, x, y))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#1d1d1d"/>' % (x, y, r * 0.22))
    else:  # cornflower
        out.append('<polygon points="%s" fill="#2c63c9" stroke="#1b3f86" stroke-width="1.5"/>'
                   % _star(x, y, r * 0.95, r * 0.5, 9, math.radians(turn)))
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#1b3f86"/>' % (x, y, r * 0.25))
    return ''.join(out)


def wianek():
    """A wreath of field flowers with a lit candle, floating on a river at
    dusk, as they are set afloat on Midsummer night."""
    body = ['<rect width="600" height="400" fill="url(#sky)"/>',
            '<rect y="150" width="600" height="250" fill="url(#river)"/>']
    rnd = random.Random(11)
    for k in range(14):  # ripples
        y = 180 + k * 16
        body.append('<path d="M%d,%d q40,-6 80,0 t80,0" fill="none" stroke="#9cc3e6" stroke-width="2" opacity="0.5"/>'
                    % (rnd.randint(-40, 520), y))
    cx, cy, rx, ry = 300, 262, 190, 78
    body.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="#3f7d2a" stroke-width="46"/>'
                % (cx, cy, rx, ry))
    items = []
    for k in range(56):  # leaves and grass along the ring
        a = 2 * math.pi * k / 56
        x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
        items.append((y, '<ellipse cx="%.1f" cy="%.1f" rx="28" ry="9" fill="%s" transform="rotate(%d %.1f %.1f)"/>'
                      % (x, y, rnd.choice(('#4f9a33', '#5fae3e', '#3c7a26')),
                         math.degrees(a) + 90 + rnd.randint(-30, 30), x, y)))
    kinds = ['poppy', 'daisy', 'cornflower', 'daisy', 'poppy', 'cornflower']
    for k in range(24):
        a = 2 * math.pi * (k + 0.5) / 24
        x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
        r = 29 + 7 * math.sin(a)  # nearer flowers (lower) look larger
        items.append((y + 1, _flower(kinds[k % 6], x, y, r, rnd.randint(0, 60))))
    back = [svg for y, svg in sorted(items) if y < cy]
    front = [svg for y, svg in sorted(items) if y >= cy]
    body += back
    # the candle in the middle of the wreath, with its glow
    body.append('<circle cx="300" cy="150" r="70" fill="url(#glow)"/>')
    body.append('<rect x="284" y="172" width="32" height="92" rx="4" fill="#f6eedc" stroke="#d8cdb5" stroke-width="2"/>')
    body.append('<ellipse cx="300" cy="172" rx="16" ry="5" fill="#fffaf0"/>')
    body.append('<path d="M300,120 C314,138 312,158 300,166 C288,158 286,138 300,120 Z" fill="#f9a825"/>')
    body.append('<path d="M300,136 C306,146 305,156 300,161 C295,156 294,146 300,136 Z" fill="#fff3b0"/>')
    body.append('<line x1="300" y1="166" x2="300" y2="174" stroke="#333" stroke-width="2"/>')
    body += front
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#2b2a5c"/><stop offset="1" stop-color="#d9805a"/></linearGradient>'
            '<linearGradient id="river" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#2e5f8f"/><stop offset="1" stop-color="#173a5c"/></linearGradient>'
            '<radialGradient id="glow"><stop offset="0" stop-color="#ffe8a0" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#ffe8a0" stop-opacity="0"/></radialGradient>')
    return _svg(600, 400, ''.join(body), defs)


def kielbasa():
    """A ring of smoked kiełbasa, two slices cut from it."""
    body = ['<ellipse cx="300" cy="338" rx="250" ry="26" fill="#000" opacity="0.15"/>',
            # the ring: a thick horseshoe, darker where it was smoked
            '<path d="M150,290 C60,250 70,90 190,60 C300,32 430,50 480,130 C520,200 470,280 400,300" '
            'fill="none" stroke="#5e2412" stroke-width="96" stroke-linecap="round"/>',
            '<path d="M150,290 C60,250 70,90 190,60 C300,32 430,50 480,130 C520,200 470,280 400,300" '
            'fill="none" stroke="url(#skin)" stroke-width="84" stroke-linecap="round"/>',
            '<path d="M140,250 C95,200 110,110 200,84 C300,58 410,72 450,140" fill="none" stroke="#d9865a" '
            'stroke-width="10" stroke-linecap="round" opacity="0.6"/>']
    rnd = random.Random(3)
    # two slices lying in front
    for cx, cy, r in ((220, 330, 54), (318, 340, 50)):
        body.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#5e2412"/>' % (cx, cy + 6, r, r * 0.62))
        body.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#c9575a" stroke="#6d2614" stroke-width="6"/>'
                    % (cx, cy, r, r * 0.62))
        for _ in range(14):  # specks of fat
            a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, r * 0.75)
            body.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#f3d9cf"/>'
                        % (cx + d * math.cos(a), cy + d * math.sin(a) * 0.6, rnd.uniform(2.5, 6), rnd.uniform(2, 4)))
    defs = ('<linearGradient id="skin" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#b5532e"/><stop offset="0.5" stop-color="#8e3a1d"/>'
            '<stop offset="1" stop-color="#6b2814"/></linearGradient>')
    return _svg(600, 380, ''.join(body), defs)


def borowik():
    """A borowik on moss: a brown cap over cream pores and a thick, pale,
    bulbous stalk netted near the top."""
    body = ['<ellipse cx="300" cy="372" rx="230" ry="30" fill="#4f7d2c"/>',
            '<ellipse cx="300" cy="366" rx="200" ry="20" fill="#6a9b3a"/>']
    rnd = random.Random(5)
    for _ in range(40):  # moss and needles
        x, y = rnd.randint(90, 510), rnd.randint(352, 392)
        body.append('<path d="M%d,%d l%d,-%d" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                    % (x, y, rnd.randint(-8, 8), rnd.randint(6, 14), rnd.choice(('#3d6b22', '#7fae45', '#8a6a3a'))))
    # the stalk: wide at the foot, cream, with a fine brown net under the cap
    body.append('<path d="M250,170 C236,230 200,300 222,352 C250,380 350,380 378,352 C400,300 364,230 350,170 Z" '
                'fill="url(#stalk)" stroke="#b9a37a" stroke-width="3"/>')
    for k in range(9):
        y = 178 + k * 9
        body.append('<path d="M%d,%d q50,8 100,0" fill="none" stroke="#c2a877" stroke-width="1.5" opacity="0.8"/>'
                    % (252 - k, y))
    for k in range(8):
        x = 258 + k * 12
        body.append('<path d="M%d,176 l2,70" stroke="#c2a877" stroke-width="1.5" opacity="0.7"/>' % x)
    # pores under the cap, then the cap
    body.append('<path d="M120,176 C170,204 430,204 480,176 C440,160 160,160 120,176 Z" fill="#efe2a8" '
                'stroke="#cdbb7c" stroke-width="3"/>')
    body.append('<path d="M112,178 C100,90 200,28 300,28 C400,28 500,90 488,178 C430,196 170,196 112,178 Z" '
                'fill="url(#cap)" stroke="#4b2a12" stroke-width="4"/>')
    body.append('<path d="M170,90 C210,58 260,48 300,48" fill="none" stroke="#c98e57" stroke-width="12" '
                'stroke-linecap="round" opacity="0.55"/>')
    defs = ('<radialGradient id="cap" cx="0.4" cy="0.3" r="0.8">'
            '<stop offset="0" stop-color="#a86a38"/><stop offset="1" stop-color="#5e3517"/></radialGradient>'
            '<linearGradient id="stalk" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#e6dcc0"/><stop offset="0.45" stop-color="#f8f3e4"/>'
            '<stop offset="1" stop-color="#d8caa3"/></linearGradient>')
    return _svg(600, 400, ''.join(body), defs)


def obwarzanek():
    """A Kraków obwarzanek: a ring of two twisted strands of dough, baked
    golden and sprinkled with poppy seeds."""
    cx, cy, R, r = 300, 200, 128, 52  # ring radius and half its thickness
    body = ['<ellipse cx="305" cy="%d" rx="%d" ry="22" fill="#000" opacity="0.14"/>' % (cy + R + r - 6, R + r),
            '<circle cx="%d" cy="%d" r="%d" fill="none" stroke="#8a4d16" stroke-width="%d"/>' % (cx, cy, R, 2 * r + 6),
            '<circle cx="%d" cy="%d" r="%d" fill="none" stroke="url(#crust)" stroke-width="%d"/>' % (cx, cy, R, 2 * r)]
    # the twist: one strand crossing over the other, a lobe every 30 degrees
    for k in range(12):
        a0 = math.radians(k * 30)
        a1 = math.radians(k * 30 + 30)
        pts = []
        for j in range(9):
            t = j / 8.0
            a = a0 + (a1 - a0) * t
            off = r * 0.92 * (1 - 2 * t)  # from the outer edge to the inner one
            rr = R + off
            pts.append('%.1f,%.1f' % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
        body.append('<polyline points="%s" fill="none" stroke="#7a4212" stroke-width="5" '
                    'stroke-linecap="round" opacity="0.75"/>' % ' '.join(pts))
        hx, hy = cx + (R + r * 0.35) * math.cos(a0 + 0.2), cy + (R + r * 0.35) * math.sin(a0 + 0.2)
        body.append('<ellipse cx="%.1f" cy="%.1f" rx="16" ry="7" fill="#f3c27a" opacity="0.55" '
                    'transform="rotate(%.0f %.1f %.1f)"/>' % (hx, hy, math.degrees(a0) + 60, hx, hy))
    rnd = random.Random(9)
    for _ in range(260):  # poppy seeds
        a = rnd.uniform(0, 2 * math.pi)
        rr = R + rnd.uniform(-r * 0.85, r * 0.85)
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        body.append('<ellipse cx="%.1f" cy="%.1f" rx="2.2" ry="1.6" fill="#23262e" transform="rotate(%d %.1f %.1f)"/>'
                    % (x, y, rnd.randint(0, 180), x, y))
    defs = ('<radialGradient id="crust" cx="0.45" cy="0.4" r="0.65">'
            '<stop offset="0.55" stop-color="#d48a3a"/><stop offset="0.8" stop-color="#e9ac5c"/>'
            '<stop offset="1" stop-color="#b86a24"/></radialGradient>')
    return _svg(600, 420, ''.join(body), defs)


DRAWINGS = {
    'pisanka': pisanka,
    'pierogi': pierogi,
    'wianek': wianek,
    'kielbasa': kielbasa,
    'borowik': borowik,
    'obwarzanek': obwarzanek,
}


def svg(name):
    if name not in DRAWINGS:
        raise SystemExit('no drawing %r in draw.py (there are: %s)' % (name, ', '.join(sorted(DRAWINGS))))
    return DRAWINGS[name]()


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else '.'
    os.makedirs(out, exist_ok=True)
    for name in DRAWINGS:
        with open(os.path.join(out, name + '.svg'), 'w', encoding='utf-8') as f:
            f.write(svg(name))
