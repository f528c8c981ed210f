#!/bin/sh
# Remakes docs/screens: the real game under Xvfb (title, start prompt, a
# round just dealt), and situations rendered with the shipped media by
# build/tests/odslona_screens (a round with tiles taken, the finalist's
# announcement, the final with a column's letters turning and the loss
# cell's count, the payout, the falling pieces, the result, the rules and
# the information). Needs a build in build/ and xvfb, xdotool and
# imagemagick. Usage: tools/dev/screenshots.sh
set -e
cd "$(dirname "$0")/../.."
out=docs/screens
mkdir -p "$out"
work=$(mktemp -d)
n=180
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$n" ODSLONA_BANK="$work/bank.txt" ODSLONA_NO_DIALOG=1
sleep 1
# The game plays from a folder of links to the media: what it writes beside
# them stays out of the working copy.
root=$(pwd)
mkdir "$work/play" "$work/play/media"
for entry in "$root"/media/*; do ln -s "$entry" "$work/play/media/"; done
(cd "$work/play" && exec "$root/build/odslona") >/dev/null 2>&1 &
game=$!
sleep 3.5
import -window root "$out/title.png"
sleep 7
import -window root "$out/start.png"
window=$(xdotool search --pid $game | tail -1)
xdotool windowfocus --sync "$window"
xdotool keydown space; sleep 0.2; xdotool keyup space
sleep 5
import -window root "$out/dealt.png"
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
wait $game
build/tests/odslona_screens . "$out"
cp "$out/marking.png" "$out/game.png"
