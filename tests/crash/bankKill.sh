#!/bin/bash
# Kills bank writes with SIGKILL at random moments and checks that the bank
# always reads as a whole bank: the amount of the last write that returned, or
# of the one under way. Two writers take turns:
#   - a program that rewrites the bank with a rising amount as fast as it can;
#   - the real game under Xvfb, killed while it saves at Escape, its bank
#     written with the amount it read, which must survive whole.
# Usage: bankKill.sh WRITER GAME SOURCE_DIR [RUNS]   (RUNS defaults to 200)
# Prints the seed; BANK_KILL_SEED=N replays a run.
set -u
# Absolute paths: the game runs from a folder of its own.
writer=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
game=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
source_dir=$(cd "$3" && pwd)
runs=${4:-200}
seed=${BANK_KILL_SEED:-$(( $(date +%s) % 100000 ))}
RANDOM=$seed
echo "seed $seed, $runs runs"

work=$(mktemp -d "${TMPDIR:-/tmp}/odslona-bank-kill.XXXXXX")
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The game, killed while it saves, leaves its picture and temporary word
# list where it runs: a folder of links to the shipped media, never the
# working copy. It gets a private home too.
mkdir -p "$work/play/media" "$work/home" "$work/tmp"
mkdir -m 700 "$work/runtime"
for entry in "$source_dir"/media/*; do ln -s "$entry" "$work/play/media/"; done
export HOME=$work/home XDG_DATA_HOME=$work/home XDG_CONFIG_HOME=$work/home XDG_CACHE_HOME=$work/home \
    XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp

fail() {
    echo "FAIL (seed $seed, run $run): $*" >&2
    exit 1
}

# The amount in a bank's content, or "bad" when it is not a whole bank.
amount_of() {
    if [[ "$1" =~ ^123\ (-?[0-9]+)$ ]]; then echo "${BASH_REMATCH[1]}"; else echo bad; fi
}

. "$source_dir/tests/support/xvfb.sh"
start_xvfb() {
    startPrivateX "$work"
    local started=$?
    xvfb_pid=$XVFB_PID
    return $started
}

writer_run() {
    local bank=$work/writer/bank.txt out=$work/writer/out
    mkdir -p "$work/writer"
    local first=$(( RANDOM * 7 ))
    "$writer" "$bank" "$first" >"$out" 2>"$work/writer/err" &
    local pid=$!
    # Between a few and a few hundred milliseconds of writing.
    sleep "0.$(printf '%03d' $(( RANDOM % 300 + 5 )))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -s "$work/writer/err" ] && fail "the writer failed: $(cat "$work/writer/err")"
    local last
    last=$(tail -n 1 "$out")
    [ -n "$last" ] || return 0   # killed before its first write returned
    local got
    got=$(amount_of "$(cat "$bank")")
    [ "$got" = "$last" ] || [ "$got" = $(( last + 1 )) ] ||
        fail "the bank reads '$(cat "$bank")' after the write of $last returned"
}

game_run() {
    local home=$work/game bank=$work/game/bank.txt
    mkdir -p "$home"
    local amount=$(( RANDOM * 3 - 40000 ))
    printf '123 %d' "$amount" >"$bank"
    # Emptied before the game starts: the wait below must not read the last
    # run's "first frame" before the new game truncates the file.
    : >"$home/out"
    (cd "$work/play" && exec env ODSLONA_BANK="$bank" ODSLONA_NO_DIALOG=1 ODSLONA_TRACE=1 \
        "$game" >"$home/out" 2>"$home/err") &
    local pid=$!
    # A generous bound: a loaded machine starts the game slowly.
    for _ in $(seq 1200); do
        grep -q 'first frame' "$home/out" 2>/dev/null && break
        sleep 0.05
    done
    grep -q 'first frame' "$home/out" || {
        kill -KILL "$pid" 2>/dev/null
        fail "the game showed no frame; it said: $(grep -v '^ALSA\|^AL lib' "$home/err" | head -5)"
    }
    local window
    window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
    # Escape starts the save and the fade; the kill lands before, during or
    # after the write.
    xdotool key --window "$window" Escape 2>/dev/null
    sleep "0.$(printf '%03d' $(( RANDOM % 400 )))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ "$(amount_of "$(cat "$bank")")" = "$amount" ] ||
        fail "the game's bank reads '$(cat "$bank")', not 123 $amount"
    rm -f "$home"/bank.txt.*
}

start_xvfb || { echo "no Xvfb display free" >&2; exit 1; }
for run in $(seq "$runs"); do
    if (( run % 4 == 0 )); then game_run; else writer_run; fi
done
echo "all $runs runs left a whole bank"
