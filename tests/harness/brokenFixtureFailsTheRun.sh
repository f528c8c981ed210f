#!/bin/sh
# A test whose suite's fixture cannot be set up fails the test run; the
# runner must not count it as skipped. The same test passes with the
# fixture intact, so the selection is known to exist.
# Usage: brokenFixtureFailsTheRun.sh CTEST BUILD_DIR
set -u
CTEST=$1
BUILD=$2
test='^Dealing\.LozkoDealsItsFiveCodesSevenTimes$'
fail() {
    echo "FAIL: $*" >&2
    [ -n "${out:-}" ] && echo "$out" | sed 's/^/  ctest: /' >&2
    exit 1
}

out=$(env -u ODSLONA_TEST_BREAK_FIXTURE "$CTEST" --test-dir "$BUILD" -R "$test" --no-tests=error 2>&1) ||
    fail "the test does not pass with its fixture intact"
out=$(ODSLONA_TEST_BREAK_FIXTURE=1 "$CTEST" --test-dir "$BUILD" -R "$test" --no-tests=error 2>&1) &&
    fail "the run passed with the fixture broken"
echo "$out" | grep -q "Skipped" && fail "the broken fixture's test was counted as skipped"
echo "$out" | grep -q "1 tests failed out of 1" || fail "the test was not counted as failed"
echo "PASS"
