#!/usr/bin/python3
"""Builds the picture catalogue: media/data.txt, media/hasla.txt,
media/obrazki/N.jpg and tools/credits/pictures.txt, all from catalogue.tsv
and packages.tsv.

The source packages are fetched with apt-get download and unpacked with
dpkg -x into a scratch folder; a package named npm:NAME@VERSION is fetched
with npm pack; the package "drawn" is the pictures draw.py makes. A run
needs the Debian packages python3-pil, python3-cairosvg and npm.

    tools/pictures/build.py [--debs DIR] [--keep-work DIR] [--only N,N...]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw  # noqa: E402
import puzzle  # noqa: E402
import rcc  # noqa: E402
import render  # noqa: E402
from catalogue import read_catalogue, read_packages, more_answers, CatalogueError  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout


def fetch_npm(spec, debs, work):
    """npm:NAME@VERSION: download the tarball (unless already in debs) and unpack it."""
    name, _, version = spec[len('npm:'):].rpartition('@')
    tarball = name.lstrip('@').replace('/', '-') + '-' + version + '.tgz'
    if not os.path.exists(os.path.join(debs, tarball)):
        run(['npm', 'pack', '--silent', name + '@' + version], cwd=debs)
    root = os.path.join(work, tarball[:-len('.tgz')])
    if not os.path.isdir(root):
        os.makedirs(root)
        with tarfile.open(os.path.join(debs, tarball)) as tar:
            for member in tar.getmembers():  # a tarball names only plain files under package/
                if not (member.isfile() or member.isdir()) or member.name.startswith('/') or '..' in member.name:
                    raise SystemExit('%s: unexpected member %s' % (tarball, member.name))
            tar.extractall(root)
    return os.path.join(root, 'package'), version


def fetch(package, debs, work):
    """Download (unless already in debs) and unpack one package; return (root, version)."""
    if package == draw.PACKAGE:
        return None, draw.VERSION
    if package.startswith('npm:'):
        return fetch_npm(package, debs, work)
    found = [f for f in os.listdir(debs) if f.startswith(package + '_') and f.endswith('.deb')]
    if not found:
        run(['apt-get', 'download', package], cwd=debs)
        found = [f for f in os.listdir(debs) if f.startswith(package + '_') and f.endswith('.deb')]
    if len(found) != 1:
        raise SystemExit('expected one .deb of %s in %s, found %s' % (package, debs, found))
    deb = os.path.join(debs, found[0])
    version = run(['dpkg-deb', '-f', deb, 'Version']).strip()
    root = os.path.join(work, package)
    if not os.path.isdir(root):
        os.makedirs(root)
        run(['dpkg', '-x', deb, root])
    return root, version


class Sources:
    def __init__(self, roots):
        self.roots = roots
        self.bundles = {}
        self.tmp = tempfile.mkdtemp(prefix='odslona-src-')

    def _bundle(self, package, rel):
        key = (package, rel)
        if key not in self.bundles:
            with open(os.path.join(self.roots[package], rel), 'rb') as f:
                self.bundles[key] = rcc.entries(f.read())
        return self.bundles[key]

    def _svg(self, text, opts):
        """Render SVG source, with the colours of opts' recolor= swapped."""
        for pair in filter(None, opts.get('recolor', '').split(',')):
            old, new = pair.split(':')
            text = re.sub('#' + old, '#' + new, text, flags=re.IGNORECASE)
        local = os.path.join(self.tmp, 'src.svg')
        with open(local, 'w', encoding='utf-8') as f:
            f.write(text)
        return render.load(local)

    def image(self, package, path, opts=None):
        """The source picture as RGBA. path is a file in the package, or
        BUNDLE.rcc:/member inside a Qt resource bundle of the package, or
        for our own drawings the name of one in draw.py."""
        opts = opts or {}
        if package == draw.PACKAGE:
            return self._svg(draw.svg(path), opts)
        if ':' not in path:
            full = os.path.join(self.roots[package], path)
            if 'recolor' in opts:
                with open(full, encoding='utf-8') as f:
                    return self._svg(f.read(), opts)
            return render.load(full)
        rel, member = path.split(':', 1)
        files = self._bundle(package, rel)
        if member not in files:
            raise SystemExit('%s: no %s in %s' % (package, member, rel))
        if member.endswith('.qml'):
            base = member.rsplit('/', 2)[0]  # .../resource
            painting = puzzle.assemble(files[member].decode('utf-8'), lambda n: files[base + '/image/' + n])
            return render.fill_pinholes(painting)
        ext = os.path.splitext(member)[1]
        local = os.path.join(self.tmp, 'src' + ext)
        with open(local, 'wb') as f:
            f.write(files[member])
        return render.load(local)


# Where the terms of each licence named in catalogue.tsv can be read. A row
# with a Creative Commons or GNU licence missing here stops the build.
LICENCE_URLS = {
    'CC-BY-2.0': 'https://creativecommons.org/licenses/by/2.0/',
    'CC-BY-3.0': 'https://creativecommons.org/licenses/by/3.0/',
    'CC-BY-4.0': 'https://creativecommons.org/licenses/by/4.0/',
    'CC-BY-SA-2.0': 'https://creativecommons.org/licenses/by-sa/2.0/',
    'CC-BY-SA-3.0': 'https://creativecommons.org/licenses/by-sa/3.0/',
    'CC-BY-SA-4.0': 'https://creativecommons.org/licenses/by-sa/4.0/',
    'CC0-1.0': 'https://creativecommons.org/publicdomain/zero/1.0/',
    'GPL-2+': 'https://www.gnu.org/licenses/',
    'GPL-3': 'https://www.gnu.org/licenses/',
    'GPL-3+': 'https://www.gnu.org/licenses/',
}

CHANGES_NOTE = [
    'Every picture was changed for the game; none is shipped as its source file.',
    'The record lines name the source file inside its package (BUNDLE.rcc:/member',
    'is a file inside a Qt resource bundle) and say what was done to it:',
    '  rendered from vector file - an SVG drawing rendered to pixels;',
    '  assembled from jigsaw pieces - a painting put back together from the pieces',
    '      of a jigsaw activity, the hair-line gaps between the pieces filled;',
    '  recoloured - some colours of the drawing changed (a grey map made green);',
    '  cut - only a part of the source kept (a stray mark or an empty edge removed);',
    '  fitted - scaled, without stretching, into 560 x 400 and saved as JPEG: a',
    '      drawing on a transparent ground is cropped to the drawing and laid with',
    '      a faint shadow on a plain gradient with a margin; a photograph close to',
    '      the 7:5 shape is cropped to fill; any other picture is shown whole on',
    '      a plain dark ground.',
]


def licence_url(licence):
    """The address of a licence's terms; '' for the public domain."""
    if licence in LICENCE_URLS:
        return LICENCE_URLS[licence]
    if licence.startswith(('CC', 'GPL', 'LGPL')):
        raise SystemExit('no address for the licence %r: add it to LICENCE_URLS in %s'
                         % (licence, os.path.basename(__file__)))
    return ''


def changes(row):
    """What the build does to the source of one row, for the credits."""
    path = row['path'].lower()
    done = []
    if path.endswith('.qml'):
        done.append('assembled from jigsaw pieces')
    elif path.endswith('.svg') or row['package'] == draw.PACKAGE:
        done.append('rendered from vector file')
    if 'recolor' in render.parse_opts(row['opts']):
        done.append('recoloured')
    if 'box' in render.parse_opts(row['opts']):
        done.append('cut')
    return done + ['fitted']


def credits_text(rows, packages, versions):
    out = ['Pictures of the catalogue (media/obrazki/N.jpg, N = record number in media/data.txt)',
           'and where they come from. Written by tools/pictures/build.py from catalogue.tsv;',
           'edit that table, not this file.', ''] + CHANGES_NOTE + ['']
    used_licences = sorted({r['licence'] for r in rows if licence_url(r['licence'])})
    out.append('Licences and where to read them:')
    out += ['  %s: %s' % (name, licence_url(name)) for name in used_licences]
    out.append('')
    for name, pkg in packages.items():
        used = [i for i, r in enumerate(rows) if r['package'] == name]
        if not used:
            continue
        where = 'npm' if name.startswith('npm:') else 'this game' if name == draw.PACKAGE else 'Debian'
        shown = name[len('npm:'):].rpartition('@')[0] if name.startswith('npm:') else name
        out += ['Package: %s %s (%s)' % (shown, versions[name], where),
                'Licence: ' + pkg['licence'],
                'Authors: ' + pkg['authors'],
                'Records: ' + ' '.join(map(str, used))]
        if pkg['note']:
            out.append('Note: ' + pkg['note'])
        out.append('')
        for i in used:
            r = rows[i]
            url = licence_url(r['licence'])
            line = '  %d %s: %s; %s' % (i, r['answer'], r['author'], r['licence'])
            if url:
                line += ' (%s)' % url
            if r['origin']:
                line += '; ' + r['origin']
            out.append(line)
            out.append('      source /%s; %s' % (r['path'], ', '.join(changes(r))))
        out.append('')
    return '\n'.join(out)


def extra_answers_text(rows):
    """media/hasla.txt: the further answers of each record that has any."""
    out = ['# Dalsze hasła obrazków: numer wiersza w data.txt (od 0), potem każde hasło zakończone "/".',
           '# Written by tools/pictures/build.py from catalogue.tsv (column "more"); edit that table.']
    out += ['%d/%s/' % (i, '/'.join(more_answers(r))) for i, r in enumerate(rows) if more_answers(r)]
    return '\n'.join(out) + '\n'


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--debs', help='folder for the downloaded .deb files (kept between runs)')
    ap.add_argument('--keep-work', help='unpack into this folder and keep it')
    ap.add_argument('--only', help='render only these record numbers (comma list); data.txt is still written')
    ap.add_argument('--root', default=ROOT, help='project root (default: %(default)s)')
    args = ap.parse_args()

    try:
        rows = read_catalogue(os.path.join(HERE, 'catalogue.tsv'))
        packages = read_packages(os.path.join(HERE, 'packages.tsv'))
    except CatalogueError as e:
        raise SystemExit(str(e))
    unknown = {r['package'] for r in rows} - set(packages)
    if unknown:
        raise SystemExit('packages missing from packages.tsv: ' + ', '.join(sorted(unknown)))
    for r in rows:  # before the long part of the run, not after it
        licence_url(r['licence'])

    work = args.keep_work or tempfile.mkdtemp(prefix='odslona-pictures-')
    os.makedirs(work, exist_ok=True)
    debs = args.debs or os.path.join(work, 'debs')
    os.makedirs(debs, exist_ok=True)
    roots, versions = {}, {}
    for name in sorted({r['package'] for r in rows}):
        roots[name], versions[name] = fetch(name, debs, os.path.join(work, 'root'))
        print('unpacked', name, versions[name])

    media = os.path.join(args.root, 'media')
    pics = os.path.join(media, 'obrazki')
    os.makedirs(pics, exist_ok=True)
    only = {int(n) for n in args.only.split(',')} if args.only else None
    sources = Sources(roots)
    for i, r in enumerate(rows):
        if only is not None and i not in only:
            continue
        opts = render.parse_opts(r['opts'])
        im = render.compose(sources.image(r['package'], r['path'], opts), opts)
        im.save(os.path.join(pics, '%d.jpg' % i), 'JPEG', quality=85, optimize=True)
        print('%3d %s' % (i, r['id']))
    if only is None:
        for f in os.listdir(pics):  # pictures left over from a longer catalogue
            m = re.fullmatch(r'(\d+)\.jpg', f)
            if m and int(m.group(1)) >= len(rows):
                os.remove(os.path.join(pics, f))

    with open(os.path.join(media, 'data.txt'), 'w', encoding='utf-8', newline='\n') as f:
        for r in rows:
            f.write('/'.join([r['id'], r['caption'], r['clue'], r['answer'], r['typed'], r['typed_ascii']]) + '/\n')
    with open(os.path.join(media, 'hasla.txt'), 'w', encoding='utf-8', newline='\n') as f:
        f.write(extra_answers_text(rows))
    credits = os.path.join(args.root, 'tools', 'credits')
    os.makedirs(credits, exist_ok=True)
    with open(os.path.join(credits, 'pictures.txt'), 'w', encoding='utf-8', newline='\n') as f:
        f.write(credits_text(rows, packages, versions))
    shutil.rmtree(sources.tmp, ignore_errors=True)
    if not args.keep_work:
        shutil.rmtree(work, ignore_errors=True)
    print('%d records written' % len(rows))


if __name__ == '__main__':
    main()
