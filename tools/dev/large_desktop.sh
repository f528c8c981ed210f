#!/bin/bash
# How the full screen answers on a desktop of a given size: for each game
# binary given, on a private Xvfb of that size, the seconds from Space to the
# round dealt and from Escape to the end of the game; beside them, the bare
# Allegro loop's seconds a frame for a 1024 x 768 picture scaled to the
# screen, the least any full-screen program pays there.
#
# Usage: tools/dev/large_desktop.sh [-s WxH] [-r RUNS] BUILD_DIR [GAME...]
#   GAME defaults to BUILD_DIR/odslona; give an older build's binary too to
#   compare. GALLIUM_DRIVER=softpipe picks Mesa's slowest software renderer.
# Plays from a private folder of links to media/; writes nothing else.
set -u
size=7680x4320 runs=1
while getopts s:r: opt; do
    case $opt in
        s) size=$OPTARG ;;
        r) runs=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-s WxH] [-r RUNS] BUILD_DIR [GAME...]" >&2; exit 2; }
build=$1
shift
games=("$@")
[ ${#games[@]} -gt 0 ] || games=("$build/odslona")
# The games play from a folder of their own.
for i in "${!games[@]}"; do games[$i]=$(realpath "${games[$i]}"); done
build=$(realpath "$build")
source=$(cd "$(dirname "$0")/../.." && pwd)

private=$(mktemp -d "${TMPDIR:-/tmp}/odslona-large-XXXXXX") || exit 1
mkdir -p "$private/home" "$private/data" "$private/tmp" "$private/play/media"
mkdir -m 700 "$private/runtime"
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$private"' EXIT
for entry in "$source"/media/*; do ln -s "$entry" "$private/play/media/"; done
export HOME="$private/home" XDG_DATA_HOME="$private/data" TMPDIR="$private/tmp" \
    XDG_RUNTIME_DIR="$private/runtime" ODSLONA_NO_DIALOG=1 ODSLONA_TRACE=1 ODSLONA_BANK="$private/bank.txt"
. "$source/tests/support/xvfb.sh"
startPrivateX "$private" "${size}x24" || { echo "no X server" >&2; exit 1; }
xvfb=$XVFB_PID

echo "bare loop: $("$build/bench/odslona_bare_loop" --scaled 10)"

# Seconds until the game's log shows STATE (or it ends, or 900 s pass).
waitFor() {
    local from=$1 state=$2
    while ! grep -qx "odslona-trace: $state" "$private/game.log"; do
        kill -0 "$pid" 2>/dev/null || { echo "gone"; return 1; }
        [ "$(echo "$(date +%s.%N) - $from > 900" | bc)" = 1 ] && { echo "timeout"; return 1; }
        sleep 0.05
    done
    echo "$(date +%s.%N) - $from" | bc
}

key() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; }

for game in "${games[@]}"; do
    for _ in $(seq 1 "$runs"); do
        cd "$private/play" || exit 1
        "$game" --mute >"$private/game.log" 2>&1 &
        pid=$!
        start=$(date +%s.%N)
        waitFor "$start" "start prompt" >/dev/null || { echo "$game: no start prompt"; kill "$pid"; continue; }
        xdotool windowfocus --sync "$(xdotool search --sync --onlyvisible --pid "$pid" | tail -1)"
        key F11
        waitFor "$start" "display: full screen" >/dev/null || { echo "$game: no full screen"; kill "$pid"; continue; }
        sleep 1
        xdotool windowfocus "$(xdotool search --onlyvisible --pid "$pid" | tail -1)" 2>/dev/null
        space=$(date +%s.%N)
        key space
        dealt=$(waitFor "$space" "round 1 dealt")
        escape=$(date +%s.%N)
        key Escape
        while kill -0 "$pid" 2>/dev/null; do
            [ "$(echo "$(date +%s.%N) - $escape > 900" | bc)" = 1 ] && { kill "$pid"; break; }
            sleep 0.05
        done
        wait "$pid"
        status=$?
        ended=$(echo "$(date +%s.%N) - $escape" | bc)
        scale=$(grep -o "drawn at [0-9.]* times" "$private/game.log" | tail -1)
        printf '%s: deal %.1f s, Escape to exit %.1f s, status %d%s\n' "$game" "$dealt" "$ended" "$status" \
            "${scale:+, $scale its size}"
    done
done
