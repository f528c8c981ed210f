#!/bin/bash
# Under a window manager the full screen takes the desktop's size; the game
# is drawn scaled with bars, and the pointer still hits "WYJSCIE".
source "$(dirname "$0")/lib/common.sh"
startX
startWindowManager
makeWorkFolder
startGame
waitForState "start prompt"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
pressKey F11
waitForState "display: full screen"
findWindow
# The manager may still be fitting the new window to the desktop: wait
# until it covers the desktop from its corner, or the pointer would be
# placed against a window that then moves.
for _ in $(seq 1 300); do
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] && [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && break
    sleep 0.1
done
[ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] || fail "full screen is ${WIDTH}x${HEIGHT}"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || fail "full screen lies at $X,$Y"
# 1024 x 768 scaled by 1.25 into 1280 x 1024: 32-pixel bars above and below.
# The exit button's centre (930, 515) lies at (1162, 676) on the screen.
xdotool mousemove --window "$WINDOW" 1162 676
xdotool mousedown 1; sleep 0.3; xdotool mouseup 1
waitForExit 60
checkCleanExit
echo "PASS"
