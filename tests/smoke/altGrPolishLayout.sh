#!/bin/bash
# Players type the Polish letters with AltGr on the usual Polish layout:
# AltGr+z gives ż, AltGr+o ó, AltGr+l ł. With that layout set, the same
# word as typed by xdotool's character remapping reaches "nowe_slowa.txt"
# byte for byte. The layout holds only because Xvfb runs with -noreset (a
# reset after setxkbmap's exit would bring the default layout back); an X
# server that still refuses it makes the test say so and skip (status 77).
source "$(dirname "$0")/lib/common.sh"
startX
setxkbmap -layout pl 2>/dev/null
if ! xkbcomp "$DISPLAY" - 2>/dev/null | grep -A3 'key <AB01>' | grep -q zabovedot; then
    echo "SKIP: the X server keeps its default layout; setxkbmap pl did not take effect"
    exit 77
fi
makeWorkFolder
startFirstTurn

altGr() {
    xdotool keydown ISO_Level3_Shift
    xdotool key "$1"
    xdotool keyup ISO_Level3_Shift
    sleep 0.1
}
altGr z
altGr o
altGr l
xdotool type --delay 120 'tko'
xdotool key Return
expectWordLogged '\305\274\303\263\305\202tko'

pressKey Escape
waitForExit 20
checkCleanExit
echo "PASS"
