#!/bin/sh
# Runs a command with a private home, data, settings, cache and temporary
# folder, removed afterwards, so that a tool or script run by the tests
# never reads or writes the player's files (nor leaves compiled Python in
# the working copy). Usage: isolated.sh COMMAND [ARG...]
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/odslona-private-XXXXXX") || exit 1
mkdir "$root/home" "$root/data" "$root/config" "$root/cache" "$root/tmp" || exit 1
mkdir -m 700 "$root/runtime" || exit 1
unset ODSLONA_BANK
HOME=$root/home XDG_DATA_HOME=$root/data XDG_CONFIG_HOME=$root/config XDG_CACHE_HOME=$root/cache \
    XDG_RUNTIME_DIR=$root/runtime TMPDIR=$root/tmp PYTHONDONTWRITEBYTECODE=1 "$@"
status=$?
rm -rf "$root"
exit $status
