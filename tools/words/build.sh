#!/bin/bash
# Rebuilds tools/words/slowa.txt, the plain word list of the game, from
# Debian and npm packages, then checks it and (when the tool is built)
# encodes it into media/bazaH.txt.
#
#   tools/words/build.sh
#
# Environment:
#   WORDS_WORK      scratch folder (default /tmp/odslona-words); the review
#                   sheets are left in $WORDS_WORK/raport
#   ODSLONA_WORDS   the encoder (default build/odslona-words)
#
# Needs: apt-get (Debian), dpkg-deb, javac/java, npm, and the tesseract-ocr
# tools combine_tessdata and dawg2wordlist (installed here when missing and
# running as root).
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
WORK=${WORDS_WORK:-/tmp/odslona-words}
PY=/usr/bin/python3
NPM_PACKAGE=@zxcvbn-ts/language-pl@3.0.2
# The Polish-to-X dictionaries of FreeDict: the more of them know a noun,
# the more common it tends to be.
FREEDICT_LANGS="bul deu ell eng fin fra ind ita jpn nld nor por rus spa swe tur"
DEBS="libmorfologik-stemming2-java libcarrotsearch-hppc-java tesseract-ocr-pol"
for lang in $FREEDICT_LANGS; do DEBS="$DEBS dict-freedict-pol-$lang"; done

say() { echo "[words] $*"; }

start=$(date +%s)
for tool in apt-get dpkg-deb javac java npm; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done
if ! command -v dawg2wordlist >/dev/null || ! command -v combine_tessdata >/dev/null; then
    if [ "$(id -u)" = 0 ]; then
        say "installing tesseract-ocr (combine_tessdata, dawg2wordlist)"
        apt-get install -y --no-install-recommends tesseract-ocr >/dev/null
    else
        echo "missing combine_tessdata/dawg2wordlist: apt-get install tesseract-ocr" >&2
        exit 1
    fi
fi

# Only the folders this script makes are wiped, never $WORK itself.
mkdir -p "$WORK"
for d in debs root classes npm tess raport; do rm -rf "${WORK:?}/$d"; mkdir -p "$WORK/$d"; done
# apt drops privileges to _apt for downloads; let it write here.
chmod 777 "$WORK/debs"

say "fetching Debian packages"
(cd "$WORK/debs" && apt-get download $DEBS >/dev/null 2>"$WORK/debs/apt.log") || {
    cat "$WORK/debs/apt.log" >&2; exit 1; }
: > "$WORK/sources.txt"
for deb in "$WORK"/debs/*.deb; do
    dpkg-deb -x "$deb" "$WORK/root"
    echo "$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)" >> "$WORK/sources.txt"
done

say "fetching $NPM_PACKAGE"
(cd "$WORK/npm" && npm pack --silent "$NPM_PACKAGE" >/dev/null && tar xzf ./*.tgz)
echo "$NPM_PACKAGE" >> "$WORK/sources.txt"
sed 's/^/[words]   /' "$WORK/sources.txt"

say "dumping the morphological dictionary"
JARS="$WORK/root/usr/share/java"
CP="$JARS/morfologik-fsa.jar:$JARS/morfologik-stemming.jar:$JARS/hppc.jar"
"$PY" - "$JARS/morfologik-polish.jar" "$WORK/polish" <<'EOF'
import os, sys, zipfile
jar, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
with zipfile.ZipFile(jar) as z:
    for name in ('polish.dict', 'polish.info'):
        with open(os.path.join(out, name), 'wb') as f:
            f.write(z.read('morfologik/stemming/polish/' + name))
EOF
javac -nowarn -cp "$CP" -d "$WORK/classes" "$HERE/DumpDict.java"
java -cp "$CP:$WORK/classes" DumpDict "$WORK/polish/polish.dict" "$WORK/morfologik.tsv"

say "reading the web word list of the Polish OCR data"
(cd "$WORK/tess" &&
    combine_tessdata -u "$WORK/root/usr/share/tesseract-ocr/5/tessdata/pol.traineddata" pol. >/dev/null 2>&1 &&
    dawg2wordlist pol.lstm-unicharset pol.lstm-word-dawg pol.words >/dev/null 2>&1)

say "combining"
NAMES="$WORK/npm/package/src"
"$PY" "$HERE/build_list.py" \
    --morf "$WORK/morfologik.tsv" \
    --dictd "$WORK/root/usr/share/dictd" \
    --freq "$NAMES/commonWords.json" \
    --web "$WORK/tess/pol.words" \
    --names "$NAMES/maleFirstnames.json" "$NAMES/femaleFirstnames.json" \
    --excluded "$HERE/wykluczone.txt" \
    --added "$HERE/dodane.txt" \
    --board "$HERE/plansza.txt" \
    --out "$HERE/slowa.txt" \
    --report "$WORK/raport"

say "checking"
"$PY" "$HERE/check_list.py" "$HERE/slowa.txt" --excluded "$HERE/wykluczone.txt" \
    --added "$HERE/dodane.txt" --board "$HERE/plansza.txt"

ENCODER=${ODSLONA_WORDS:-$ROOT/build/odslona-words}
if [ -x "$ENCODER" ]; then
    "$ENCODER" --encode "$HERE/slowa.txt" "$ROOT/media/bazaH.txt"
    say "encoded into media/bazaH.txt with $ENCODER"
else
    say "no encoder at $ENCODER: media/bazaH.txt not written (build odslona-words, then run"
    say "  $ENCODER --encode tools/words/slowa.txt media/bazaH.txt)"
fi
say "review sheets in $WORK/raport; done in $(( $(date +%s) - start )) s"
