#!/bin/bash
# A word with Polish letters typed into the real game's window is judged:
# the fixture's base does not hold it, so it is appended to
# "nowe_slowa.txt" in the game's working folder (a temporary one), byte for
# byte in UTF-8.
source "$(dirname "$0")/lib/common.sh"
startX
makeWorkFolder
startFirstTurn
xdotool type --delay 120 'żółtko'
xdotool key Return
expectWordLogged '\305\274\303\263\305\202tko'

pressKey Escape
waitForExit 20
checkCleanExit
echo "PASS"
