#!/bin/bash
# F11 with no window manager on a 640 x 480 screen: the hint for a
# whole-screen window goes unheard, so the game sizes and places the window
# itself. The game is scaled to the screen (by 0.625, no bars), and the
# pointer still hits "WYJSCIE".
source "$(dirname "$0")/lib/common.sh"
startPrivateX "$PRIVATE" 640x480x24 || fail "no X server could be started"
makeWorkFolder
startGame
waitForState "start prompt"
xdotool windowfocus --sync "$WINDOW"
pressKey F11
waitForState "display: full screen"
findWindow
sleep 1
# The exit button's centre (930, 515) lies at (581, 322) on the screen.
xdotool mousemove --window "$WINDOW" 581 322
xdotool mousedown 1; sleep 0.3; xdotool mouseup 1
waitForExit 60
checkCleanExit
echo "PASS"
