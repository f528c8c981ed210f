#!/bin/bash
# Full screen on a 7680 x 4320 desktop drawn in software (Mesa's softpipe,
# the slowest of its renderers): a frame at the full scale took seconds, a
# round took minutes to deal and Escape was not acted on for minutes. The
# game now draws itself smaller there and keeps its animations to their
# time: the round deals and Escape ends the game within a minute and a half
# each (measured: about 10 s and 3 s here; 215 s and 323 s before).
source "$(dirname "$0")/lib/common.sh"
export GALLIUM_DRIVER=softpipe
startPrivateX "$PRIVATE" 7680x4320x24 || fail "no X server could be started"
makeWorkFolder
startGame --mute
waitForState "start prompt"
xdotool windowfocus --sync "$WINDOW"
pressKey F11
waitForState "display: full screen"
findWindow
xdotool windowfocus --sync "$WINDOW"
pressKey space
waitForState "round 1 dealt" 90
grep -q "the game is drawn at .* times its size, not 5.62" "$WORK/game.log" ||
    fail "the game was not drawn smaller on a display that slow"
xdotool windowfocus --sync "$WINDOW"
pressKey Escape
waitForExit 90
checkCleanExit
echo "PASS"
