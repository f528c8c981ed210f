# A private X server for the tests that run the real game: sourced by
# tests/smoke/lib/common.sh, tests/faults/faults.sh, tests/crash/bankKill.sh
# and tests/display/withDisplay.sh.
#
# startPrivateX FOLDER [SCREEN]: starts Xvfb on a display number it picks
# itself (-displayfd), so that tests running side by side never share or
# kill each other's server; FOLDER (the test's own) keeps the number. Sets
# XVFB_PID and exports DISPLAY once a client can connect; returns 1 when no
# server came up within 30 s. -noreset: the server must not reset itself
# when a short client (xdpyinfo here) leaves.
startPrivateX() {
    Xvfb -displayfd 3 -screen 0 "${2:-1024x768x24}" -nolisten tcp -noreset 3>"$1/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 300); do
        if [ -s "$1/display" ]; then
            DISPLAY=":$(head -1 "$1/display")"
            export DISPLAY
            xdpyinfo >/dev/null 2>&1 && return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}
