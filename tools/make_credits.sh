#!/bin/sh
# Joins the credit fragments of the asset, word and picture tools into
# media/CREDITS.txt. Re-run after any of them changes.
set -e
cd "$(dirname "$0")/.."
{
    echo "Odsłona: sources and licences of the game's data and assets"
    echo "==========================================================="
    echo
    echo "Everything in media/ is made by the tools in tools/ (see each tool's README)."
    echo "This file is written by tools/make_credits.sh from tools/credits/*.txt."
    for part in assets words pictures; do
        echo
        echo
        cat "tools/credits/$part.txt"
    done
} > media/CREDITS.txt
