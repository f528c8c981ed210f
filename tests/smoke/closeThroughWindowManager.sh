#!/bin/bash
# The window's close button ends the game like Escape.
source "$(dirname "$0")/lib/common.sh"
startX
startWindowManager
makeWorkFolder
startGame
waitForState "start prompt"
wmctrl -c "Ods" || fail "wmctrl could not close the window"
waitForExit 60
checkCleanExit
echo "PASS"
