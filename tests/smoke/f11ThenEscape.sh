#!/bin/bash
# F11 switches to full screen once; Escape then ends the game cleanly.
source "$(dirname "$0")/lib/common.sh"
startX
makeWorkFolder
startGame
sleep 10  # the title
xdotool windowfocus --sync "$WINDOW"
pressKey F11
sleep 4
findWindow
xdotool windowfocus --sync "$WINDOW"
pressKey F11  # a second F11 does nothing
sleep 1
findWindow
xdotool windowfocus --sync "$WINDOW"
pressKey Escape
waitForExit 20
checkCleanExit
echo "PASS"
