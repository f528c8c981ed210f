#!/bin/sh
# Rebuilds every asset of the game in media/ and checks the result.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
py=/usr/bin/python3
"$here/copy_fonts.sh"
"$py" "$here/make_sheets.py"
"$py" "$here/make_sounds.py"
"$py" "$here/check_assets.py"
