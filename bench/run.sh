#!/bin/sh
# Runs the benchmarks from the source folder (the game's media), under a
# private Xvfb when there is no display. Usage: bench/run.sh [BUILD_DIR]
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 150 190); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb=$!
        export DISPLAY=":$n"
        sleep 1
        break
    done
fi
status=0
ODSLONA_NO_DIALOG=1 "$build/bench/odslona_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@" || status=$?
[ -n "$xvfb" ] && kill "$xvfb"
exit $status
