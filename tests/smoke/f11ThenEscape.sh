#!/bin/bash
# F11 switches to full screen once, in a new window; a second F11 does
# nothing; Escape then ends the game cleanly.
source "$(dirname "$0")/lib/common.sh"
startX
makeWorkFolder
startGame
waitForState "start prompt"
first=$WINDOW
xdotool windowfocus --sync "$WINDOW"
pressKey F11
waitForState "display: full screen"
findWindow
[ "$WINDOW" != "$first" ] || fail "the game still shows its first window"
xdotool windowfocus --sync "$WINDOW"
pressKey F11  # a second F11 does nothing
xdotool windowfocus --sync "$WINDOW"
pressKey Escape
waitForExit 60
checkCleanExit
[ "$(stateCount "display: full screen")" -eq 1 ] || fail "the display was switched more than once"
echo "PASS"
