#!/bin/bash
# A picture set made by the catalogue tool from photos is played by the real
# game: with --pictures the left panel counts the set's pictures and the
# round is dealt from its records, exactly as when the same set is put in
# place of the data's catalogue by hand; the fixture's own catalogue (14
# records of other captions) shows otherwise.
source "$(dirname "$0")/lib/common.sh"
TOOL=$(dirname "$GAME")/odslona-catalogue
startX
makeWorkFolder

# Thirteen photos, each a plain field with a disc somewhere.
mkdir photos
words=(pies kot ryba koń mysz sowa lis wilk żaba osa foka kura bóbr)
rows="obrazek,hasło,kategoria,pytanie"
for i in $(seq 0 12); do
    convert -size 1600x1200 xc:"rgb($((20 * i)),140,90)" -fill red \
        -draw "circle $((100 * i + 200)),600 $((100 * i + 400)),600" "photos/p$i.jpg" ||
        fail "cannot make photo $i"
    rows+=$'\r\n'"p$i.jpg,${words[i]^},Nasza klasa,\"Kto to, zgadnij?\""
done
printf '\xef\xbb\xbf%s\r\n' "$rows" > photos/lista.csv
"$TOOL" import klasa photos/lista.csv >"$WORK/tool.log" 2>&1 || { cat "$WORK/tool.log" >&2; fail "import failed"; }
SET="$XDG_DATA_HOME/odslona/zestawy/klasa"
[ "$(wc -l < "$SET/data.txt")" -eq 13 ] || fail "the set holds $(wc -l < "$SET/data.txt") records"

# The same set by hand: the data folder's catalogue replaced with it.
cp -r media byHand && rm -r byHand/obrazki byHand/data.txt && cp -r "$SET/obrazki" "$SET/data.txt" byHand/ ||
    fail "cannot copy the set"

# Plays the first round with the given arguments; leaves the shot of the
# dealt round in $1.png and the panel's count, the caption and the clue
# cut out of it in $1-*.png.
playRound() {
    local name=$1
    shift
    "$GAME" "$@" >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    WINDOW=$(timeout 120 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>>"$WORK/xdotool.log" | tail -1)
    [ -n "$WINDOW" ] || fail "the game's window did not appear ($name)"
    waitForState "start prompt"
    xdotool windowfocus --sync "$WINDOW"
    pressKey space
    waitForState "round 1 dealt"
    sleep 1
    shoot
    cp "$WORK/shot.png" "$WORK/$name.png"
    convert "$WORK/shot.png" -crop 80x28+140+178 +repage "$WORK/$name-count.png"
    convert "$WORK/shot.png" -crop 190x40+28+88 +repage "$WORK/$name-caption.png"
    convert "$WORK/shot.png" -crop 560x34+250+32 +repage "$WORK/$name-clue.png"
    pressKey Escape
    waitForExit 30
    [ "$EXIT_STATUS" -eq 0 ] || fail "$name: exit status $EXIT_STATUS"
}

same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

playRound set --pictures klasa
playRound byHand --media "$WORK/byHand"
playRound fixture
for part in count caption clue; do
    same "$WORK/set-$part.png" "$WORK/byHand-$part.png" || fail "the $part differs from the set put in by hand"
    ! same "$WORK/set-$part.png" "$WORK/fixture-$part.png" || fail "the $part is the fixture's, not the set's"
done
echo "PASS"
