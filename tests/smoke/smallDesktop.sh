#!/bin/bash
# On a 1280 x 720 desktop under a window manager, a 1024 x 768 window and
# its title bar do not fit: the window opens scaled to the work area, 4:3,
# frame and all on the screen, so the bottom row of the game (the scores)
# shows; "OPIS GRY" in the scaled window shows the rules. Resized by the
# window manager the window keeps the screen whole between black bars and
# the pointer still hits the buttons; F11 then takes the whole desktop.
source "$(dirname "$0")/lib/common.sh"
startPrivateX "$PRIVATE" 1280x720x24 || fail "no X server could be started"
startWindowManager
makeWorkFolder
startGame
waitForState "start prompt"

# The window's inside on the screen: X Y WIDTH HEIGHT (xdotool's position
# counts the frame in twice under openbox: xwininfo's is the inside's);
# waits for the manager to settle it at the expected size ($1: a test of
# the geometry).
geometry() {
    local info
    info=$(xwininfo -id "$WINDOW")
    X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    WIDTH=$(echo "$info" | sed -n 's/.*Width: *//p')
    HEIGHT=$(echo "$info" | sed -n 's/.*Height: *//p')
}
waitForGeometry() {
    for _ in $(seq 1 100); do
        geometry
        "$@" && return 0
        sleep 0.1
    done
    fail "the window is ${WIDTH}x${HEIGHT} at $X,$Y"
}
# A game pixel in the window's own coordinates, through the letterbox the
# game uses for any window size.
toWindow() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v gx="$1" -v gy="$2" 'BEGIN {
        s = w / 1024; if (h / 768 < s) s = h / 768
        ox = int((w - 1024 * s) / 2); oy = int((h - 768 * s) / 2)
        printf "%d %d\n", int((gx + 0.5) * s) + ox, int((gy + 0.5) * s) + oy }'
}
# Pixel tests on a shot of the window, at game coordinates.
gamePixelNear() {
    local at
    at=$(toWindow "$1" "$2")
    shotPixelNear ${at% *} ${at#* } "$3" "$4" "$5" "$6"
}
gameShown() { gamePixelNear 865 450 70 70 70 8 && gamePixelNear 205 440 20 40 60 8; }
rulesShown() { gamePixelNear 205 440 150 150 0 14 && gamePixelNear 205 735 150 150 0 14; }
clickRules() {
    local at
    at=$(toWindow 930 465)
    xdotool mousemove --window "$WINDOW" ${at% *} ${at#* }
    xdotool mousedown 1
    waitForShot 20 "the rules in a ${WIDTH}x${HEIGHT} window" rulesShown
    xdotool mouseup 1
    waitForShot 20 "the game after the rules" gameShown
}

scaledTo43() { [ "$WIDTH" -lt 1024 ] && [ $((WIDTH * 3)) -eq $((HEIGHT * 4)) ]; }
waitForGeometry scaledTo43
# The frame as the manager reports it: left, right, top, bottom.
read -r LEFT RIGHT TOP BOTTOM < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
[ -n "$BOTTOM" ] || fail "the window manager reports no frame"
[ $((X - LEFT)) -ge 0 ] && [ $((Y - TOP)) -ge 0 ] || fail "the frame starts off the screen: window at $X,$Y"
[ $((X + WIDTH + RIGHT)) -le 1280 ] && [ $((Y + HEIGHT + BOTTOM)) -le 720 ] ||
    fail "the frame ends off the screen: ${WIDTH}x${HEIGHT} at $X,$Y, frame $LEFT $RIGHT $TOP $BOTTOM"
# The smallest frame openbox draws still leaves most of the height.
[ "$HEIGHT" -ge 600 ] || fail "the window is only ${WIDTH}x${HEIGHT}"

# The game's last row, below the scores, is on the screen as the desktop
# shows it: the background's colour in a shot of the whole screen.
waitForShot 60 "the game screen" gameShown
import -window root "$WORK/screen.png" 2>/dev/null || fail "no shot of the screen"
cp "$WORK/screen.png" "$WORK/shot.png"
at=$(toWindow 500 765)
[ -n "${ODSLONA_SHOTS:-}" ] && cp "$WORK/screen.png" "$ODSLONA_SHOTS/smallDesktop.png"
shotPixelNear $((X + ${at% *})) $((Y + ${at#* })) 20 40 60 8 || fail "the game's bottom row is not on the screen"
clickRules

# Resized by the manager (as by dragging its corner) to a wide, low shape:
# bars left and right, the screen whole between them, the buttons hit.
xdotool windowsize "$WINDOW" 900 400
lowAndWide() { [ "$WIDTH" -eq 900 ] && [ "$HEIGHT" -eq 400 ]; }
waitForGeometry lowAndWide
barsAndGame() { shotPixelNear 20 200 0 0 0 4 && shotPixelNear 880 200 0 0 0 4 && gameShown; }
waitForShot 20 "the letterboxed game in a 900x400 window" barsAndGame
clickRules

xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
pressKey F11
waitForState "display: full screen"
findWindow
fullDesktop() { [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 720 ]; }
waitForGeometry fullDesktop
waitForShot 20 "the game in full screen" gameShown
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
pressKey Escape
waitForExit 20
checkCleanExit
echo "PASS"
