#!/bin/bash
# Under a window manager the full screen takes the desktop's size; the game
# is drawn scaled with bars, and the pointer still hits "WYJSCIE".
source "$(dirname "$0")/lib/common.sh"
startX
startWindowManager
makeWorkFolder
startGame
sleep 10  # the title
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
pressKey F11
sleep 4
findWindow
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] || fail "full screen is ${WIDTH}x${HEIGHT}"
# 1024 x 768 scaled by 1.25 into 1280 x 1024: 32-pixel bars above and below.
# The exit button's centre (930, 515) lies at (1162, 676) on the screen.
xdotool mousemove --window "$WINDOW" 1162 676
sleep 0.5
xdotool mousedown 1; sleep 0.3; xdotool mouseup 1
waitForExit 20
checkCleanExit
echo "PASS"
