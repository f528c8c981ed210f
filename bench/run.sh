#!/bin/sh
# Runs the benchmarks from the source folder (the game's media), under a
# private Xvfb when there is no display. Usage: bench/run.sh [BUILD_DIR]
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
    # The server picks a free display number itself and tells it.
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 1 300); do
        [ -s "$number" ] && break
        sleep 0.1
    done
    export DISPLAY=":$(head -1 "$number")"
    rm -f "$number"
fi
status=0
ODSLONA_NO_DIALOG=1 "$build/bench/odslona_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@" || status=$?
[ -n "$xvfb" ] && kill "$xvfb" && wait "$xvfb"
exit $status
