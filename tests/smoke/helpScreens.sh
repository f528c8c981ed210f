#!/bin/bash
# Holding the mouse button on "OPIS GRY" shows the rules over the game, and
# on "INFO" the information; letting go brings the game back.
source "$(dirname "$0")/lib/common.sh"
startX
makeWorkFolder
startGame

# The fixture's flat colours: the side buttons, the background, and the
# olive border of the help panels' frame. The rules panel reaches down to
# y 745, the information panel to y 615 only.
gameShown() { shotPixelNear 865 450 70 70 70 6 && shotPixelNear 205 440 20 40 60 6; }
rulesShown() { shotPixelNear 205 440 150 150 0 10 && shotPixelNear 205 735 150 150 0 10; }
infoShown() { shotPixelNear 205 440 150 150 0 10 && shotPixelNear 205 735 20 40 60 6; }

waitForShot 90 "the game screen" gameShown

xdotool mousemove --window "$WINDOW" 930 465
xdotool mousedown 1
waitForShot 20 "the rules" rulesShown
xdotool mouseup 1
waitForShot 20 "the game after the rules" gameShown

xdotool mousemove --window "$WINDOW" 930 415
xdotool mousedown 1
waitForShot 20 "the information" infoShown
# Moving off the button while holding keeps the screen up.
xdotool mousemove --window "$WINDOW" 500 300
shoot
infoShown || fail "the information went away while the button was held"
xdotool mouseup 1
waitForShot 20 "the game after the information" gameShown

xdotool windowfocus --sync "$WINDOW"
pressKey Escape
waitForExit 20
checkCleanExit
echo "PASS"
