#!/bin/bash
# A word with Polish letters typed into the real game's window is judged:
# the fixture's base does not hold it, so it is appended to
# "nowe_slowa.txt" in the game's working folder (a temporary one), byte for
# byte in UTF-8.
source "$(dirname "$0")/lib/common.sh"
startX
makeWorkFolder
startGame

# The fixture's flat colours: a side button and the background; during a
# turn the side buttons are greyed out.
promptShown() { shotPixelNear 865 450 70 70 70 6 && shotPixelNear 205 440 20 40 60 6; }
turnShown() { shotPixelNear 865 450 115 115 115 20; }

waitForShot 90 "the start prompt" promptShown
xdotool windowfocus --sync "$WINDOW"
# Space deals the round and starts its first turn once the tiles are out.
pressKey space
waitForShot 30 "the first turn" turnShown

xdotool type --delay 120 'żółtko'
xdotool key Return

log="$WORK/nowe_slowa.txt"
expected=$(printf '\305\274\303\263\305\202tko\n' | od -An -tx1)
for _ in $(seq 1 100); do
    [ -s "$log" ] && break
    sleep 0.1
done
[ -f "$log" ] || fail "nowe_slowa.txt was not written"
got=$(od -An -tx1 "$log")
[ "$got" = "$expected" ] || fail "nowe_slowa.txt holds${got} instead of${expected}"

pressKey Escape
waitForExit 20
checkCleanExit
echo "PASS"
