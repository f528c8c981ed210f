#!/bin/sh
# Runs a command under a private Xvfb, from the source folder given first:
# tests/display/withDisplay.sh SOURCE_DIR COMMAND [ARGUMENTS...]
set -u
cd "$1" || exit 1
shift
private=$(mktemp -d "${TMPDIR:-/tmp}/odslona-display-XXXXXX") || exit 1
# -noreset: the server must not reset itself when a short client leaves.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$private/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 300); do
    [ -s "$private/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$private/display" ]; then
    echo "no X server could be started" >&2
    rm -rf "$private"
    exit 1
fi
DISPLAY=":$(head -1 "$private/display")" "$@"
status=$?
kill "$xvfb"
wait "$xvfb" 2>/dev/null
rm -rf "$private"
exit $status
