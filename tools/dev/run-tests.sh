#!/bin/sh
# Builds and runs every test twice: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer; then each fuzz target
# briefly.
set -e
cd "$(dirname "$0")/../.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DODSLONA_TESTS=ON -DODSLONA_BENCH=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

# Whatever the sanitizers find fails the run (the tests of the real game
# under X leave the drivers' leaks aside).
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DODSLONA_TESTS=ON -DODSLONA_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure --no-tests=error -j"$jobs")

# The fuzz targets, a few seconds each, so that a regression in a reader
# shows (fuzz/run.sh without --brief runs the long form).
fuzz/run.sh --brief
