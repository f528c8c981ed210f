#!/bin/sh
# The test suite's bank-saving paths, run from the working copy with HOME and
# XDG_DATA_HOME pointing at a player's folder that holds a bank, leave the
# bank byte for byte as it was, write nothing in that folder or in the
# working copy, and leave nothing in the temporary folder.
# Usage: playersFilesUntouched.sh TEST_BINARY SOURCE_DIR BUILD_DIR
set -u
TESTS=$1
SOURCE=$2
BUILD=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

player=$(mktemp -d "${TMPDIR:-/tmp}/odslona-player-XXXXXX") || exit 1
trap 'rm -rf "$player"' EXIT
mkdir -p "$player/.local/share/odslona" "$player/xdg/odslona" "$player/tmp"
homeBank="$player/.local/share/odslona/bank.txt"
xdgBank="$player/xdg/odslona/bank.txt"
printf '123 4567' >"$homeBank"
printf '123 890\n' >"$xdgBank"
stamp="$player/stamp"
touch "$stamp"
sleep 1  # anything written from here on is newer than the stamp

filter='ShippedAssets.*:Startup.*:RoundStartInGame.*:*FatalStartup*:BankFile.*'
(cd "$SOURCE" && env -u ODSLONA_BANK HOME="$player" XDG_DATA_HOME="$player/xdg" TMPDIR="$player/tmp" \
    "$TESTS" --gtest_filter="$filter" --gtest_brief=1) || fail "the tests themselves failed"

printf '123 4567' | cmp -s - "$homeBank" || fail "the bank in HOME now holds '$(cat "$homeBank")'"
printf '123 890\n' | cmp -s - "$xdgBank" || fail "the bank in XDG_DATA_HOME now holds '$(cat "$xdgBank")'"
written=$(find "$player" -path "$player/tmp" -prune -o -newer "$stamp" -print)
[ -z "$written" ] || fail "written in the player's folder: $written"
left=$(ls -A "$player/tmp")
[ -z "$left" ] || fail "left in the temporary folder: $left"
written=$(find "$SOURCE" \( -path "$BUILD" -o -path "$SOURCE/.git" \) -prune -o -newer "$stamp" -print)
[ -z "$written" ] || fail "written in the working copy: $written"
echo "PASS"
