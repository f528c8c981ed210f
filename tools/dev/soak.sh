#!/bin/sh
# The long soak: N whole random games (100 unless given), played through the
# game's own loop on the scripted platform, in the build with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize, configured
# as tools/dev/run-tests.sh does when it is missing). Each run prints its
# seed and starting bank; what follows the build folder goes to the soak,
# so "tools/dev/soak.sh 1 build-sanitize --seed S --bank B --verbose"
# replays one run and tells its every turn.
# Usage: tools/dev/soak.sh [GAMES] [BUILD_DIR] [SOAK OPTIONS...]
set -e
cd "$(dirname "$0")/../.."
games=${1:-100}
[ $# -gt 0 ] && shift
build=build-sanitize
case "${1:-}" in
    ""|--*) ;;
    *) build=$1; shift ;;
esac
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DODSLONA_TESTS=ON -DODSLONA_SANITIZE=ON
fi
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target odslona_soak
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build/tests/odslona_soak" --games "$games" "$@"
