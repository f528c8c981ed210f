#!/bin/bash
# Faults injected into the real game under Xvfb, one case a row: a missing or
# broken asset, data file or bank, a folder that cannot be written, no
# display. Each case must end within its bound with the promised exit
# status, say what is wrong naming the file (or fall back as promised), leave
# the bank file as it was, and draw no sanitizer report.
#
# Usage: faults.sh GAME SOURCE_DIR [CASE_PATTERN]
# The game runs in a scratch folder holding a copy of SOURCE_DIR/media.
set -u
GAME=$1
SOURCE=$2
PATTERN=${3:-.}

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/odslona-faults.XXXXXX")
chmod 755 "$SCRATCH"
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    chmod -R u+w "$SCRATCH" 2>/dev/null
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

. "$SOURCE/tests/support/xvfb.sh"
startX() {
    startPrivateX "$SCRATCH" && return 0
    echo "no X server could be started" >&2
    exit 1
}

# A fresh copy of the shipped media; every fault replaces a file rather than
# changing it in place.
MEDIA_COPY=$SCRATCH/media-copy
cp -r "$SOURCE/media" "$MEDIA_COPY"

# The game runs as an unprivileged user where a case needs a folder it
# cannot write (root writes everywhere).
AS_USER=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

# --- the faults ----------------------------------------------------------------
# Each runs in the case's folder ($W) with the bank at $BANK.
replace() { rm -f "$1"; cat >"$1"; }
truncate_half() { local f=$1 size; size=$(stat -c %s "$f"); head -c $((size / 2)) "$f" | replace "$f.new"; mv "$f.new" "$f"; }
garbage() { head -c "${2:-4096}" /dev/urandom | replace "$1"; }
every_picture() { # every_picture COMMAND...: applies a fault to every picture
    local p
    for p in "$W"/media/obrazki/*.jpg; do "$@" "$p"; done
}
first_bytes() { local f=$2; head -c "$1" "$f" | replace "$f.new"; mv "$f.new" "$f"; }
# Every picture's frame marker turned into SOF9 (arithmetic coding) over its
# Huffman-coded data; one interpreter for all of them.
sof9_every_picture() {
    python3 -c "
import sys
for p in sys.argv[1:]:
    d = open(p, 'rb').read(); i = d.index(b'\xff\xc0')
    open(p, 'wb').write(d[:i + 1] + b'\xc9' + d[i + 2:])" "$W"/media/obrazki/*.jpg
}
png_as_jpg() { cp "$W/media/elecc.png" "$1.new"; mv "$1.new" "$1"; }
huge_picture() {
    convert -size 10000x10000 xc:skyblue -quality 10 "$SCRATCH/huge.jpg" 2>/dev/null ||
        python3 -c "from PIL import Image; Image.new('RGB',(10000,10000),'skyblue').save('$SCRATCH/huge.jpg',quality=10)"
    local p
    for p in "$W"/media/obrazki/*.jpg; do rm -f "$p"; ln "$SCRATCH/huge.jpg" "$p"; done
}
encode_words() { # plain words on stdin -> media/bazaH.txt
    python3 -c "import sys; d=sys.stdin.buffer.read(); sys.stdout.buffer.write(bytes((b+11)%256 for b in d))" |
        replace "$W/media/bazaH.txt"
}
million_words() { python3 -c "import sys; sys.stdout.write('kotekq' * 1000000)" | encode_words; }
catalogue_lines() { head -n "$1" "$MEDIA_COPY/data.txt" | replace "$W/media/data.txt"; }
long_catalogue_line() {
    { head -n 20 "$MEDIA_COPY/data.txt"; printf 'x/%s/%s/Kot/kot/kot/\n' "$(head -c 102400 /dev/zero | tr '\0' 'a')" "clue"; } |
        replace "$W/media/data.txt"
}
invalid_utf8_catalogue() {
    { printf 'x/\xff\xfe zepsute/Co to?\x80/Kot/kot/kot/\n'; tail -n +2 "$MEDIA_COPY/data.txt"; } | replace "$W/media/data.txt"
}
crlf_catalogue() { sed 's/$/\r/' "$MEDIA_COPY/data.txt" | replace "$W/media/data.txt"; }
remove_pictures_later() { REMOVE_PICTURES_AFTER_START=1; }
read_only_media() { chmod -R a-w "$W/media"; }
read_only_work() { chmod a-w "$W"; }
bank_folder_read_only() { chmod a-w "$(dirname "$BANK")"; }
bank_is_folder() { rm -f "$BANK"; mkdir -p "$BANK"; BANK_EXPECT=folder; }
bank_huge() { rm -f "$BANK"; truncate -s 1G "$BANK"; BANK_EXPECT=huge; }
no_display() { NO_DISPLAY=1; }
# Another copy of the game holds the bank and wins its final while this one
# plays: its 5147 must stay.
bank_held_by_another_copy() {
    # shellcheck disable=SC2016
    setsid flock "$BANK.lock" sh -c 'sleep 1; until grep -q "start prompt" "$1"; do sleep 0.2; done
        printf "123 5147" >"$0"; sleep 60' "$BANK" "$SCRATCH/log.out" >/dev/null 2>&1 &
    HOLDER_PID=$!
    wait_for 5 sh -c "! flock -n '$BANK.lock' true"
    BANK_EXPECT=won
}
# What the case's run must leave behind, checked after it (a shell test).
expect_after() { AFTER=$1; }
# The game plays from a small folder of its own on a full disk (a tmpfs in a
# mount namespace of the run's own), with media/ linked from the case's
# folder; the run is skipped where no namespace can be had.
can_fill_disk() { unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs "$0"' "$SCRATCH" 2>/dev/null; }
on_full_disk() {
    mkdir "$W/disk"
    # shellcheck disable=SC2016
    WRAP=(unshare -m sh -c 'mount -t tmpfs -o size=256k tmpfs "$0" && ln -s ../media "$0/media" &&
        head -c 4095 /dev/zero | tr "\\0" x >"$0/nowe_slowa.txt" && echo >>"$0/nowe_slowa.txt" && cd "$0" && { head -c 1M /dev/zero >"$0/fill" 2>/dev/null; exec "$@"; }' "$W/disk")
    NEEDS_NAMESPACE=1
}

# name | fault | drive | status | message (extended regex, on stderr) | as user
# drive: "start" - the game ends by itself; "play" - Space deals a round, then
# Escape ends the game; "word" - the round's first turn gets "zzzzy", a word
# no base holds, then Escape; "switch" - F11 switches the dealt round to
# full screen, then Escape; "lose-prompt", "lose-turn" - the game's X server
# (one of the case's own) is killed at the start prompt, or once a turn has
# begun.
CASES=$(cat <<'EOF'
missing elecc.png|rm "$W/media/elecc.png"|start|1|media/elecc\.png|
missing M L.png|rm "$W/media/M L.png"|start|1|media/M L\.png|
missing lit.png|rm "$W/media/lit.png"|start|1|media/lit\.png|
missing tlo3.png|rm "$W/media/tlo3.png"|start|1|media/tlo3\.png|
missing arialbd.ttf|rm "$W/media/arialbd.ttf"|start|1|media/arialbd\.ttf|
missing arial.ttf|rm "$W/media/arial.ttf"|start|1|media/arial\.ttf|
missing bazaH.txt|rm "$W/media/bazaH.txt"|start|1|media/bazaH\.txt|
missing data.txt|rm "$W/media/data.txt"|start|1|media/data\.txt|
missing media folder|rm -r "$W/media"|start|1|media|
missing pictures|rm "$W"/media/obrazki/*.jpg|play|0|media/obrazki/[0-9]+\.jpg|
missing sample|rm "$W/media/samp/s4.ogg"|play|0||
sample is a named pipe|rm "$W/media/samp/s4.ogg"; mkfifo "$W/media/samp/s4.ogg"|play|0|media/samp/s4\.ogg: the sample is a named pipe, not a regular file; the game plays without it|
truncated png|truncate_half "$W/media/tlo3.png"|start|1|media/tlo3\.png|
garbage png|garbage "$W/media/lit.png"|start|1|media/lit\.png|
small png sheet|convert -size 20x20 xc:red "png:$W/media/M L.png"|start|1|media/M L\.png|
truncated jpeg|every_picture first_bytes 100|play|0|media/obrazki/[0-9]+\.jpg|
half jpeg|every_picture truncate_half|play|0|media/obrazki/[0-9]+\.jpg|
garbage jpeg|every_picture garbage|play|0|media/obrazki/[0-9]+\.jpg|
png under jpg name|every_picture png_as_jpg|play|0||
jpeg with an arithmetic frame marker|sof9_every_picture|play|0|media/obrazki/[0-9]+\.jpg: the picture is damaged: its frame marker \(SOF9\) says arithmetic coding.*|
huge picture|huge_picture|play|0|media/obrazki/[0-9]+\.jpg|
truncated ttf|truncate_half "$W/media/arialbd.ttf"|start|1|media/arialbd\.ttf|
garbage ttf|garbage "$W/media/arial.ttf"|start|1|media/arial\.ttf|
truncated ogg|truncate_half "$W/media/samp/s0.ogg"|play|0||
garbage ogg|garbage "$W/media/samp/s7.ogg"|play|0||
empty word base|replace "$W/media/bazaH.txt" </dev/null|start|1|media/bazaH\.txt|
million-word base|million_words|play|0|media/bazaH\.txt|
catalogue of 12|catalogue_lines 12|start|1|media/data\.txt|
catalogue 100 KB line|long_catalogue_line|play|0|media/data\.txt|
catalogue invalid utf-8|invalid_utf8_catalogue|play|0|media/data\.txt|
catalogue crlf|crlf_catalogue|play|0||
pictures removed while running|remove_pictures_later|play|0|media/obrazki/[0-9]+\.jpg|
read-only media|read_only_media|play|0||user
read-only working folder|read_only_work|play|0||user
bank folder read-only|bank_folder_read_only|play|0|bank|user
bank is a folder|bank_is_folder|play|0|bank|
bank of 1 GB|bank_huge|play|0|bank|
bank held by another copy|bank_held_by_another_copy|play|0|bank\.txt: another copy of the game holds the bank .*; this one plays without it|
no sound device||play|0|no sound device: the game runs silently|
no display|no_display|start|1|display|
log is a named pipe|mkfifo "$W/nowe_slowa.txt"; expect_after '[ -p "$W/nowe_slowa.txt" ]'|word|0|nowe_slowa\.txt: the log of new words is a named pipe.*|
log is a folder|mkdir "$W/nowe_slowa.txt"|word|0|nowe_slowa\.txt: these words the base did not know could not be logged: zzzzy|
log is /dev/full|ln -s /dev/full "$W/nowe_slowa.txt"|word|0|nowe_slowa\.txt: the log of new words is a device|
log without a last line feed|printf stare >"$W/nowe_slowa.txt"; expect_after '[ "$(cat "$W/nowe_slowa.txt")" = "$(printf "stare\nzzzzy")" ]'|word|0||
log on a full disk|on_full_disk|word|0|nowe_slowa\.txt: cannot write \(No space left on device\).*|
picture switched on a full disk|on_full_disk|switch|0||
player's pic.png|printf mine >"$W/pic.png"; expect_after '[ "$(cat "$W/pic.png")" = mine ]'|switch|0||
pic.png links to a player's file|printf mine >"$W/mine.png"; ln -s mine.png "$W/pic.png"; expect_after '[ -L "$W/pic.png" ] && [ "$(cat "$W/mine.png")" = mine ]'|switch|0||
pic.png links to nowhere|ln -s nowhere.png "$W/pic.png"; expect_after '[ -L "$W/pic.png" ] && [ ! -e "$W/nowhere.png" ]'|switch|0||
display lost at the prompt|expect_after 'grep -q "the bank of [0-9]* zł is saved in .*bank" "$log.err"'|lose-prompt|1|the display is lost \(the connection to the X server broke\); the game ends.*|
display lost in a turn|expect_after 'grep -q "the bank of [0-9]* zł is saved in .*bank" "$log.err"'|lose-turn|1|the display is lost \(the connection to the X server broke\); the game ends.*|
pic.png is a named pipe|mkfifo "$W/pic.png"; expect_after '[ -p "$W/pic.png" ]'|switch|0||
player's media/pxx.txt|printf mine >"$W/media/pxx.txt"; expect_after '[ "$(cat "$W/media/pxx.txt")" = mine ]'|play|0||
EOF
)

BOUND_START=20
BOUND_PLAY=60
failures=0
ran=0

wait_for() { # wait_for SECONDS COMMAND...: true once COMMAND succeeds
    local until=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt $until ]; do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

run_case() {
    local name=$1 fault=$2 drive=$3 status=$4 message=$5 as_user=$6
    W=$SCRATCH/case
    chmod -R u+w "$W" 2>/dev/null
    rm -rf "$W"
    mkdir -p "$W/bank"
    cp -r "$MEDIA_COPY" "$W/media"
    BANK=$W/bank/bank.txt
    printf '123 4567' >"$BANK"
    BANK_EXPECT=intact
    NO_DISPLAY=""
    REMOVE_PICTURES_AFTER_START=""
    AFTER=""
    HOLDER_PID=""
    WRAP=()
    NEEDS_NAMESPACE=""
    chmod -R a+rX "$W"
    chmod a+w "$W" "$W/bank" "$W/media" "$BANK"
    # The sound server's client keeps its runtime files here, not in a new
    # folder in /tmp at every run; it must belong to whoever runs the game.
    mkdir -m 700 "$W/runtime"
    [ "$as_user" = user ] && [ ${#AS_USER[@]} -gt 0 ] && chown nobody:nogroup "$W/runtime"
    eval "$fault" || { echo "  could not inject the fault"; return 1; }
    if [ -n "$NEEDS_NAMESPACE" ] && ! can_fill_disk; then
        echo "  skipped: no mount namespace for a full disk here"
        return 77
    fi

    local runner=()
    [ "$as_user" = user ] && runner=("${AS_USER[@]}")
    local log=$SCRATCH/log
    : >"$log.out"
    : >"$log.err"
    chmod a+w "$log.out" "$log.err" 2>/dev/null
    local unset=()
    [ -n "$NO_DISPLAY" ] && unset=(-u DISPLAY)
    # A server of the case's own, to be killed under the game.
    local own_x="" outer_display=$DISPLAY outer_x=$XVFB_PID
    if [ "${drive#lose}" != "$drive" ]; then
        startPrivateX "$W" || { echo "  no X server for the case"; return 1; }
        own_x=$XVFB_PID
        XVFB_PID=$outer_x
    fi
    (cd "$W" && exec env "${unset[@]}" HOME="$W" XDG_RUNTIME_DIR="$W/runtime" ODSLONA_BANK="$BANK" ODSLONA_NO_DIALOG=1 ODSLONA_TRACE=1 \
        "${runner[@]}" "${WRAP[@]}" "$GAME" >"$log.out" 2>"$log.err") &
    local pid=$!
    lose_display() {
        kill "$own_x" 2>/dev/null
        wait_for 10 sh -c "! kill -0 $own_x 2>/dev/null"
    }
    local bound=$BOUND_START drove=0
    if [ "$drive" != start ]; then
        bound=$BOUND_PLAY
        if ! wait_for 20 grep -q 'first frame' "$log.out"; then
            echo "  no first frame"
            drove=1
        else
            [ -n "$REMOVE_PICTURES_AFTER_START" ] && chmod u+w "$W/media/obrazki" && rm -f "$W"/media/obrazki/*.jpg
            local window
            window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | tail -1)
            # Space once the start prompt is up (the title ignores keys); the
            # round is dealt, its picture shown, then Escape.
            if [ -z "$window" ] || ! wait_for 30 grep -q 'odslona-trace: start prompt' "$log.out"; then
                echo "  no start prompt"
                drove=1
            elif [ "$drive" = lose-prompt ]; then
                sleep 1
                lose_display
            else
                xdotool keydown --window "$window" space 2>/dev/null && sleep 0.2 &&
                    xdotool keyup --window "$window" space 2>/dev/null
                wait_for 20 grep -q 'odslona-trace: round 1 dealt' "$log.out" || { echo "  no round dealt"; drove=1; }
                sleep 1
                if [ "$drive" = lose-turn ]; then
                    wait_for 20 grep -q 'odslona-trace: turn begins' "$log.out" || { echo "  no turn"; drove=1; }
                    lose_display
                elif [ "$drive" = word ] || [ "$drive" = switch ]; then
                    # The turn ends at once on a word no base holds; only
                    # the loop between turns reads F11.
                    wait_for 20 grep -q 'odslona-trace: turn begins' "$log.out" || { echo "  no turn"; drove=1; }
                    xdotool type --window "$window" --delay 150 zzzzy 2>/dev/null
                    xdotool key --window "$window" Return 2>/dev/null
                    wait_for 20 grep -q 'odslona-trace: turn over' "$log.out" || { echo "  the turn did not end"; drove=1; }
                fi
                if [ "$drive" = switch ]; then
                    xdotool windowfocus --sync "$window" 2>/dev/null
                    xdotool keydown F11 2>/dev/null && sleep 0.3 && xdotool keyup F11 2>/dev/null
                    wait_for 30 grep -q 'odslona-trace: display:' "$log.out" || { echo "  no display switch"; drove=1; }
                    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | tail -1)
                    xdotool windowfocus --sync "$window" 2>/dev/null
                    sleep 1
                fi
                [ -z "$own_x" ] && xdotool keydown --window "$window" Escape 2>/dev/null && sleep 0.2 &&
                    xdotool keyup --window "$window" Escape 2>/dev/null
            fi
        fi
    fi
    DISPLAY=$outer_display
    if ! wait_for "$bound" sh -c "! kill -0 $pid 2>/dev/null"; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        [ -n "$own_x" ] && lose_display
        echo "  the game did not end within $bound s"
        return 1
    fi
    wait "$pid"
    local got=$?
    [ -n "$HOLDER_PID" ] && kill -- "-$HOLDER_PID" 2>/dev/null
    local ok=$drove
    [ "$got" = "$status" ] || { echo "  exit status $got, not $status"; ok=1; }
    if [ -n "$message" ] && ! grep -Eq "$message" "$log.err"; then
        echo "  no message matching /$message/"
        ok=1
    fi
    if [ -n "$AFTER" ] && ! eval "$AFTER"; then
        echo "  afterwards, this does not hold: $AFTER"
        ok=1
    fi
    if grep -q 'Sanitizer' "$log.err"; then
        echo "  a sanitizer report"
        ok=1
    fi
    case $BANK_EXPECT in
        intact) [ "$(cat "$BANK" 2>/dev/null)" = "123 4567" ] || { echo "  the bank reads '$(head -c 40 "$BANK" 2>/dev/null)'"; ok=1; } ;;
        folder) [ -d "$BANK" ] || { echo "  the folder in the bank's place is gone"; ok=1; } ;;
        huge) [ "$(stat -c %s "$BANK" 2>/dev/null)" = 1073741824 ] || { echo "  the 1 GB bank was changed"; ok=1; } ;;
        won) [ "$(cat "$BANK" 2>/dev/null)" = "123 5147" ] || { echo "  the other copy's bank was lost: '$(cat "$BANK")'"; ok=1; } ;;
    esac
    if [ $ok != 0 ]; then
        sed 's/^/  stderr: /' "$log.err" | head -n 12
    fi
    return $ok
}

startX
while IFS='|' read -r name fault drive status message as_user; do
    [ -z "$name" ] && continue
    echo "$name" | grep -Eq "$PATTERN" || continue
    if [ "$as_user" = user ] && [ "$(id -u)" = 0 ] && [ ${#AS_USER[@]} = 0 ]; then
        echo "SKIP $name: running as root without setpriv"
        continue
    fi
    ran=$((ran + 1))
    start=$SECONDS
    out=$(run_case "$name" "$fault" "$drive" "$status" "$message" "$as_user" 2>&1)
    result=$?
    if [ $result = 0 ]; then
        echo "ok   $name ($((SECONDS - start)) s)"
    elif [ $result = 77 ]; then
        echo "SKIP $name:$out"
        ran=$((ran - 1))
    else
        echo "FAIL $name ($((SECONDS - start)) s)"
        echo "$out"
        failures=$((failures + 1))
    fi
done <<<"$CASES"
echo "$ran cases, $failures failed"
[ "$ran" -gt 0 ] && [ "$failures" = 0 ]
