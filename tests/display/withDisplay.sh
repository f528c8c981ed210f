#!/bin/sh
# Runs a command under a private Xvfb, from the source folder given first:
# tests/display/withDisplay.sh SOURCE_DIR COMMAND [ARGUMENTS...]
set -u
cd "$1" || exit 1
shift
private=$(mktemp -d "${TMPDIR:-/tmp}/odslona-display-XXXXXX") || exit 1
. tests/support/xvfb.sh
if ! startPrivateX "$private" 1280x1024x24; then
    echo "no X server could be started" >&2
    kill "$XVFB_PID" 2>/dev/null
    rm -rf "$private"
    exit 1
fi
"$@"
status=$?
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null
rm -rf "$private"
exit $status
