#!/bin/bash
# A word with Polish letters typed into the real game's window is judged:
# the fixture's base does not hold it, so it is appended to
# "nowe_slowa.txt" in the game's working folder (a temporary one), byte for
# byte in UTF-8.
source "$(dirname "$0")/lib/common.sh"
startX
makeWorkFolder
startGame

waitForState "start prompt"
xdotool windowfocus --sync "$WINDOW"
# Space deals the round and starts its first turn once the tiles are out.
pressKey space
waitForState "turn begins"

xdotool type --delay 120 'żółtko'
xdotool key Return

waitForState "turn over" 60
log="$WORK/nowe_slowa.txt"
expected=$(printf '\305\274\303\263\305\202tko\n' | od -An -tx1)
[ -f "$log" ] || fail "nowe_slowa.txt was not written"
got=$(od -An -tx1 "$log")
[ "$got" = "$expected" ] || fail "nowe_slowa.txt holds${got} instead of${expected}"

pressKey Escape
waitForExit 20
checkCleanExit
echo "PASS"
