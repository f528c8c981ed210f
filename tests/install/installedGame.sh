#!/bin/bash
# The package as a player gets it: built with cpack from this build,
# unpacked into a private root (never the machine's /usr), its files
# checked by Debian's own tools, then the installed game started under
# Xvfb from an empty folder with a private home, its data folder
# read-only. A turn with a word the base does not know is played and the
# game ended with Escape: the data folder and the working folder must be
# exactly as before, and the word must be in the per-user log.
# Usage: installedGame.sh BUILD_DIR SOURCE_DIR CPACK
BUILD=$1
SOURCE_DIR=$2
CPACK=$3
source "$SOURCE_DIR/tests/smoke/lib/common.sh" "" "" "$SOURCE_DIR"
# The unpacked data is made read-only below: writable again before the
# private folder goes.
trap 'chmod -R u+w "$PRIVATE" 2>/dev/null; cleanup' EXIT

for tool in dpkg-deb lintian desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/dev/install-packages.sh --tests installs it)"
done

# The package. Whatever prefix this build was configured with, the package
# is laid out for /usr.
PACKAGES="$PRIVATE/packages"
"$CPACK" -G DEB --config "$BUILD/CPackConfig.cmake" -B "$PACKAGES" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
    >"$PRIVATE/cpack.log" 2>&1 || { cat "$PRIVATE/cpack.log" >&2; fail "cpack failed"; }
DEB=$(ls "$PACKAGES"/odslona_*_amd64.deb 2>/dev/null)
[ -n "$DEB" ] && [ "$(echo "$DEB" | wc -l)" -eq 1 ] || fail "no single odslona_<version>_amd64.deb in $(ls "$PACKAGES")"
VERSION=$(dpkg-deb -f "$DEB" Version)
[ "$(basename "$DEB")" = "odslona_${VERSION}_amd64.deb" ] || fail "the package is named $(basename "$DEB")"
[ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "section '$(dpkg-deb -f "$DEB" Section)', not games"
# Depends as computed from the linked libraries, and the add-ons opened at
# run time.
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for library in libc6 'liballegro5.2 ' liballegro-image5.2 liballegro-ttf5.2 liballegro-audio5.2 liballegro-dialog5.2; do
    case "$DEPENDS, " in *"$library"*) ;; *) fail "Depends lacks $library: $DEPENDS" ;; esac
done

# lintian: no errors (its warnings are listed in the test's output).
lintian --tag-display-limit 0 "$DEB" >"$PRIVATE/lintian.log" 2>&1
sed 's/^/  lintian: /' "$PRIVATE/lintian.log"
! grep -q '^E: ' "$PRIVATE/lintian.log" || fail "lintian reports errors"

ROOT="$PRIVATE/root"
dpkg-deb -x "$DEB" "$ROOT" || fail "cannot unpack $DEB"
GAME="$ROOT/usr/games/odslona"
DATA="$ROOT/usr/share/games/odslona"
for file in "$GAME" "$ROOT/usr/bin/odslona-words" "$ROOT/usr/bin/odslona-catalogue" \
    "$DATA/bazaH.txt" "$DATA/data.txt" "$DATA/obrazki/0.jpg" "$DATA/samp/s0.ogg" \
    "$ROOT/usr/share/applications/odslona.desktop" "$ROOT/usr/share/metainfo/invalid.odslona.odslona.metainfo.xml" \
    "$ROOT/usr/share/icons/hicolor/scalable/apps/odslona.svg" "$ROOT/usr/share/icons/hicolor/48x48/apps/odslona.png" \
    "$ROOT/usr/share/doc/odslona/copyright" "$ROOT/usr/share/doc/odslona/CREDITS.txt" "$ROOT/usr/share/doc/odslona/README.md"; do
    [ -e "$file" ] || fail "the package lacks ${file#"$ROOT"}"
done
# Every source of the data is named in the copyright file.
for source in "Liberation Sans" Morfologik FreeDict "Package: gcompris-qt-data" "Package: tuxpaint-stamps-default" \
    "Package: openclipart-svg" "Package: @twemoji/svg" "Package: drawn"; do
    grep -qF "$source" "$ROOT/usr/share/doc/odslona/copyright" || fail "the copyright file does not name $source"
done
[ "$("$GAME" --version)" = "odslona $VERSION" ] || fail "the game says '$("$GAME" --version)', the package $VERSION"

# The validators, on the files as installed.
desktop-file-validate "$ROOT/usr/share/applications/odslona.desktop" >"$PRIVATE/desktop.log" 2>&1 ||
    { cat "$PRIVATE/desktop.log" >&2; fail "desktop-file-validate"; }
grep -qx "Exec=/usr/games/odslona" "$ROOT/usr/share/applications/odslona.desktop" || fail "Exec is not /usr/games/odslona"
! grep -q "^Path=" "$ROOT/usr/share/applications/odslona.desktop" || fail "the menu entry names a working folder"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/invalid.odslona.odslona.metainfo.xml" >"$PRIVATE/appstream.log" 2>&1 ||
    { cat "$PRIVATE/appstream.log" >&2; fail "appstreamcli validate"; }
for page in man6/odslona.6.gz man1/odslona-words.1.gz man1/odslona-catalogue.1.gz; do
    file="$ROOT/usr/share/man/$page"
    [ -f "$file" ] || fail "no manual page $page"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man -l $page warns: $warnings"
done

# The game, from an empty folder, the data folder read-only. As root, file
# modes do not stop a write: the game then runs in a mount namespace of its
# own where the data folder is mounted read-only. The listing of both
# folders before and after is the check either way.
chmod -R a-w "$DATA"
WORK="$PRIVATE/work"
mkdir "$WORK"
listing() { (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
listing "$DATA" >"$PRIVATE/data.before"
listing "$WORK" >"$PRIVATE/work.before"
export ODSLONA_NO_DIALOG=1 ODSLONA_TRACE=1
unset ODSLONA_MEDIA ODSLONA_BANK
cd "$WORK" || fail "cannot enter $WORK"
startX
if [ "$(id -u)" -eq 0 ]; then
    unshare -m sh -c 'mount --bind -o ro "$1" "$1" && exec "$2"' sh "$DATA" "$GAME" >"$PRIVATE/game.log" 2>&1 &
else
    "$GAME" >"$PRIVATE/game.log" 2>&1 &
fi
GAME_PID=$!
# The game's log lies outside the working folder, which must stay empty.
LOGS="$PRIVATE"
waitForInstalledState() {
    local state=$1 seconds=${2:-180}
    for _ in $(seq 1 $((seconds * 10))); do
        grep -qx "odslona-trace: $state" "$LOGS/game.log" 2>/dev/null && return 0
        kill -0 "$GAME_PID" 2>/dev/null || { sed 's/^/  game: /' "$LOGS/game.log" >&2; fail "the game ended before '$state'"; }
        sleep 0.1
    done
    sed 's/^/  game: /' "$LOGS/game.log" >&2
    fail "the game did not reach '$state' within $seconds s"
}
WINDOW=$(timeout 120 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>/dev/null | tail -1)
[ -n "$WINDOW" ] || fail "the installed game's window did not appear"
waitForInstalledState "start prompt"
xdotool windowfocus --sync "$WINDOW"
pressKey space
waitForInstalledState "turn begins"
xdotool type --delay 120 'żółtkowo'
xdotool key Return
waitForInstalledState "turn over" 60
pressKey Escape
for _ in $(seq 1 200); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end after Escape"
wait "$GAME_PID"
STATUS=$?
GAME_PID=
[ "$STATUS" -eq 0 ] || { sed 's/^/  game: /' "$PRIVATE/game.log" >&2; fail "exit status $STATUS"; }

listing "$DATA" >"$PRIVATE/data.after"
listing "$WORK" >"$PRIVATE/work.after"
diff "$PRIVATE/data.before" "$PRIVATE/data.after" >&2 || fail "the data folder changed"
diff "$PRIVATE/work.before" "$PRIVATE/work.after" >&2 || fail "the working folder changed"
LOG="$XDG_DATA_HOME/odslona/nowe_slowa.txt"
[ -f "$LOG" ] || fail "the unknown word was not logged in $LOG"
[ "$(od -An -tx1 "$LOG")" = "$(printf '\305\274\303\263\305\202tkowo\n' | od -An -tx1)" ] ||
    fail "$LOG holds '$(cat "$LOG")'"
[ -f "$XDG_DATA_HOME/odslona/bank.txt" ] || fail "the bank was not saved in $XDG_DATA_HOME/odslona"
echo "PASS"
