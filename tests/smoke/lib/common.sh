# Shared set-up for the tests that run the real game under Xvfb.
# Usage: source it with the game binary, the fixture writer and the source
# folder as $1 $2 $3.
set -u
GAME=$1
FIXTURE=$2
SOURCE=$3

# A private home, settings, cache and temporary folder for the game and the
# X tools, so that nothing here reads or writes the player's files; the
# work folders lie inside it, and all of it goes at the end.
PRIVATE=$(mktemp -d "${TMPDIR:-/tmp}/odslona-smoke-XXXXXX") || exit 1
mkdir "$PRIVATE/home" "$PRIVATE/data" "$PRIVATE/config" "$PRIVATE/cache" "$PRIVATE/tmp"
mkdir -m 700 "$PRIVATE/runtime"
export HOME="$PRIVATE/home" XDG_DATA_HOME="$PRIVATE/data" XDG_CONFIG_HOME="$PRIVATE/config" \
    XDG_CACHE_HOME="$PRIVATE/cache" XDG_RUNTIME_DIR="$PRIVATE/runtime" TMPDIR="$PRIVATE/tmp"
unset ODSLONA_BANK

fail() {
    echo "FAIL: $*" >&2
    [ -n "${WORK:-}" ] && [ -f "$WORK/game.log" ] && sed 's/^/  game: /' "$WORK/game.log" >&2
    [ -n "${WORK:-}" ] && [ -f "$WORK/xdotool.log" ] && sed 's/^/  xdotool: /' "$WORK/xdotool.log" >&2
    echo "  display: ${DISPLAY:-none}" >&2
    exit 1
}

# Ends what this script started, each by its own id, and waits for it.
stopProcess() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

cleanup() {
    stopProcess "${GAME_PID:-}"
    stopProcess "${WM_PID:-}"
    stopProcess "${XVFB_PID:-}"
    rm -rf "$PRIVATE"
}
trap cleanup EXIT

. "$SOURCE/tests/support/xvfb.sh"
# A screen larger than the game's, as a desktop would be.
startX() {
    startPrivateX "$PRIVATE" 1280x1024x24 || fail "no X server could be started"
}

# Xvfb runs with -noreset: by default it resets itself whenever its last
# client leaves (xdpyinfo above), and a client that connects during the
# reset, the window manager or the game, is dropped at once.
startWindowManager() {
    local attempt
    for attempt in 1 2 3; do
        openbox >"$PRIVATE/openbox.log" 2>&1 &
        WM_PID=$!
        # The manager is up once it has claimed the root window.
        for _ in $(seq 1 300); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
            kill -0 "$WM_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$WM_PID" 2>/dev/null && fail "the window manager did not come up within 30 s"
        # It ended before claiming the display: say why, and try again,
        # as the manager is the test's scaffolding, not the game.
        wait "$WM_PID"
        echo "openbox ended (status $?) on attempt $attempt:" >&2
        sed 's/^/  openbox: /' "$PRIVATE/openbox.log" >&2
        WM_PID=
    done
    fail "the window manager did not start"
}

# A working folder with the fixture's media; the bank goes beside it.
makeWorkFolder() {
    WORK=$(mktemp -d "$PRIVATE/work-XXXXXX")
    "$FIXTURE" "$WORK" || fail "cannot write the fixture media"
    export ODSLONA_BANK="$WORK/bank/bank.txt"
    export ODSLONA_NO_DIALOG=1 ODSLONA_TRACE=1
    cd "$WORK" || fail "cannot enter $WORK"
}

# Starts the game, with the arguments given, if any.
startGame() {
    "$GAME" "$@" >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    WINDOW=$(timeout 120 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>>"$WORK/xdotool.log" | tail -1)
    [ -n "$WINDOW" ] || fail "the game's window did not appear"
}

# Starts the game and its first turn: the start prompt, Space to deal the
# round, and the turn that begins once the tiles are out. Arguments go to
# the game.
startFirstTurn() {
    startGame "$@"
    waitForState "start prompt"
    xdotool windowfocus --sync "$WINDOW"
    pressKey space
    waitForState "turn begins"
}

# After a word was typed and sent: the turn is judged, and a word the
# fixture's base lacks is appended to "nowe_slowa.txt" in the working
# folder. $1 is the word as printf writes it (octal escapes for its UTF-8
# bytes); the file must hold exactly it and a newline.
expectWordLogged() {
    waitForState "turn over" 60
    local log="$WORK/nowe_slowa.txt" expected got
    expected=$(printf "$1\n" | od -An -tx1)
    [ -f "$log" ] || fail "nowe_slowa.txt was not written"
    got=$(od -An -tx1 "$log")
    [ "$got" = "$expected" ] || fail "nowe_slowa.txt holds${got} instead of${expected}"
}

# The game's current window (a new one after the switch to full screen).
findWindow() {
    WINDOW=$(timeout 120 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>>"$WORK/xdotool.log" | tail -1)
    [ -n "$WINDOW" ] || fail "the game's window is gone"
}

# Waits until the game reports a state (an "odslona-trace: STATE" line, see
# ODSLONA_TRACE), at most SECONDS: the title alone took 55 s in a sanitizer
# build on a loaded machine. Keys pressed before the start prompt are
# ignored by the game, so every test waits for it before the first key.
waitForState() {
    local state=$1 seconds=${2:-180}
    for _ in $(seq 1 $((seconds * 10))); do
        grep -qx "odslona-trace: $state" "$WORK/game.log" 2>/dev/null && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before '$state'"
        sleep 0.1
    done
    fail "the game did not reach '$state' within $seconds s"
}

# How many times the game reported a state.
stateCount() {
    grep -cx "odslona-trace: $1" "$WORK/game.log"
}

# Waits for the game to end; sets EXIT_STATUS.
waitForExit() {
    local seconds=$1
    for _ in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID"
            EXIT_STATUS=$?
            GAME_PID=
            return 0
        fi
        sleep 0.1
    done
    fail "the game did not end within $seconds s"
}

checkCleanExit() {
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS"
    [ -f "$ODSLONA_BANK" ] || fail "the bank file was not written"
    [ "$(cat "$ODSLONA_BANK")" = "123 0" ] || fail "bank holds '$(cat "$ODSLONA_BANK")'"
    [ ! -e "$WORK/pic.png" ] || fail "pic.png was left behind"
    [ ! -e "$WORK/media/pxx.txt" ] || fail "media/pxx.txt was left behind"
}

# A key held for a moment: the game polls the keyboard once a frame, so a
# press must last longer than one frame to be seen.
pressKey() {
    xdotool keydown "$1"
    sleep 0.3
    xdotool keyup "$1"
}

# Screenshots of the game's window, to wait for what can be seen.
shoot() {
    import -window "$WINDOW" "$WORK/shot.png" 2>/dev/null
}

# Whether pixel ($1, $2) of the last shot lies within $6 of the colour
# ($3, $4, $5) in every component.
shotPixelNear() {
    local colour
    colour=$(convert "$WORK/shot.png" -format \
        "%[fx:round(255*p{$1,$2}.r)] %[fx:round(255*p{$1,$2}.g)] %[fx:round(255*p{$1,$2}.b)]" info: 2>/dev/null) ||
        return 1
    set -- $colour "$3" "$4" "$5" "$6"
    [ $# -eq 7 ] || return 1
    local d
    for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do
        [ "${d#-}" -le "$7" ] || return 1
    done
}

# Shoots again and again until the given test of the shot holds, for at
# most $1 seconds; fails with the message $2 otherwise.
waitForShot() {
    local seconds=$1 what=$2
    shift 2
    local end=$((SECONDS + seconds))
    while [ $SECONDS -lt $end ]; do
        shoot && "$@" && return 0
        sleep 0.1
    done
    fail "$what did not show within $seconds s"
}
