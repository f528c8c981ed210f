#!/bin/bash
# With no sound device at all, and with a silent one, the game runs with its
# real samples and ends cleanly: the silent one loads every sample. Without
# a device it says so in one line, and the sound libraries' own complaints
# are silenced.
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
    said=$(grep -c "^odslona: no sound device: the game runs silently$" "$WORK/game.log")
    if [ "$drivers" = none ]; then
        expected=0
    else
        expected=$(ls media/samp/s*.ogg | wc -l)
    fi
    grep -qx "odslona-trace: samples loaded: $expected" "$WORK/game.log" ||
        fail "not $expected samples loaded: $(grep 'samples loaded' "$WORK/game.log")"
    if [ "$drivers" = none ]; then
        [ "$said" -eq 1 ] || fail "no sound device was said $said times"
        grep -q "^ALSA lib\|^AL lib" "$WORK/game.log" && fail "the sound libraries' messages were not silenced"
    else
        [ "$said" -eq 0 ] || fail "a working silent device was taken for none"
    fi
    cd / && rm -rf "$WORK"
    WORK=
done
echo "PASS"
