#!/bin/sh
# Puts the game's two fonts into media/: Liberation Sans Bold and Regular from Debian's
# fonts-liberation2 (SIL Open Font License 1.1), under the file names the game loads.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
src=/usr/share/fonts/truetype/liberation2
if [ ! -f "$src/LiberationSans-Bold.ttf" ] || [ ! -f "$src/LiberationSans-Regular.ttf" ]; then
    echo "copy_fonts: $src is missing; install the Debian package fonts-liberation2" >&2
    exit 1
fi
mkdir -p "$root/media"
cp "$src/LiberationSans-Bold.ttf" "$root/media/arialbd.ttf"
cp "$src/LiberationSans-Regular.ttf" "$root/media/arial.ttf"
echo "copy_fonts: media/arialbd.ttf, media/arial.ttf"
