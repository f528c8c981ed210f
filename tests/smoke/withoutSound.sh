#!/bin/bash
# With no sound device at all, and with a silent one, the game runs with its
# real samples and ends cleanly.
source "$(dirname "$0")/lib/common.sh"
startX
for drivers in none null; do
    makeWorkFolder
    if [ -d "$SOURCE/media/samp" ]; then
        cp -r "$SOURCE/media/samp" media/
    fi
    ALSOFT_DRIVERS=$drivers startGame
    waitForState "start prompt"
    xdotool windowfocus --sync "$WINDOW"
    pressKey Escape
    waitForExit 60
    checkCleanExit
    grep -qi "segmentation\|assert" "$WORK/game.log" && fail "the game reported a crash"
    cd / && rm -rf "$WORK"
    WORK=
done
echo "PASS"
