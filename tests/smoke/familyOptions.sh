#!/bin/bash
# The real game started for a family: four players named on the command
# line stand in four panels along the bottom row; F2 in a turn shows
# "PAUZA" over the still screen and F2 again takes it away.
source "$(dirname "$0")/lib/common.sh"
startX
makeWorkFolder
startFirstTurn --names "Ala,Tomek,Babcia,Dziadek" --players 4 --turn-time 40

# The fixture's flat background. Four panels leave a gap at x 762, where
# three would stand one of theirs; the fourth panel covers x 887.
background() { shotPixelNear "$1" "$2" 20 40 60 6; }
fourPanels() { background 762 700 && ! background 887 700 && ! background 120 700; }
waitForShot 20 "four player panels" fourPanels

colourAt() {
    convert "$WORK/shot.png" -format \
        "%[fx:round(255*p{$1,$2}.r)] %[fx:round(255*p{$1,$2}.g)] %[fx:round(255*p{$1,$2}.b)]" info:
}
shoot
before=$(colourAt 300 240)
pressKey F2
waitForState "paused" 20
sleep 0.5
shoot
paused=$(colourAt 300 240)
sum() { echo $(($1 + $2 + $3)); }
[ "$(sum $paused)" -lt "$(sum $before)" ] || fail "the board under PAUZA is not darkened ($before, then $paused)"
pressKey F2
waitForState "going on" 20
sleep 0.5
shoot
[ "$(colourAt 300 240)" = "$before" ] || fail "the board did not come back after the pause"

pressKey Escape
waitForExit 20
checkCleanExit
echo "PASS"
