#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each from a corpus seeded with
# the shipped files. See fuzz/README.md.
#
#   fuzz/run.sh                  every target for 1,000,000 executions
#   fuzz/run.sh --brief          every target for a few seconds (for CI)
#   fuzz/run.sh --runs N [T...]  targets T (default: all) for N executions
#
# Exit status 0 when no target found a fault; otherwise 1, with the input
# that shows it under build-fuzz/artifacts/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ODSLONA_FUZZ_BUILD:-$root/build-fuzz}
all_targets=(wordBase catalogue bank picture judging)
runs=1000000
seconds=0
targets=()

while [ $# -gt 0 ]; do
  case "$1" in
    --brief) seconds=${ODSLONA_FUZZ_SECONDS:-5}; shift ;;
    --runs) runs=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz/run.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

if ! command -v clang++ >/dev/null; then
  echo "fuzz/run.sh: clang++ is needed (apt-get install clang libclang-rt-14-dev)" >&2
  exit 2
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DODSLONA_FUZZ=ON -DODSLONA_TESTS=OFF -DODSLONA_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j2 $(printf -- '--target fuzz_%s ' "${targets[@]}") >/dev/null

python3 "$root/fuzz/seed_corpus.py" "$root" "$build/corpus"
mkdir -p "$build/artifacts" "$build/logs"
# The targets write the files they read into a scratch folder: a memory
# file system keeps that from being the slowest part.
scratch_root=/dev/shm
[ -d "$scratch_root" ] && [ -w "$scratch_root" ] || scratch_root=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$scratch_root/odslona-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The longest input of each target. Long inputs are slow under the sanitizers
# and add little: the shipped word base and catalogue are read in their first
# 8 KiB (the bounds of the whole files are the unit tests' business), the
# pictures whole.
max_len() {
  case "$1" in
    wordBase|catalogue) echo 8192 ;;
    picture) echo 65536 ;;
    bank|judging) echo 512 ;;
  esac
}

status=0
printf '%-10s %12s %9s %10s %8s  %s\n' target executions seconds "exec/s" "rss MB" result
for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  limit=(-runs="$runs")
  [ "$seconds" -gt 0 ] && limit=(-max_total_time="$seconds")
  start=$(date +%s.%N)
  if TMPDIR=$scratch "$build/fuzz/fuzz_$t" "$build/corpus/$t" "${limit[@]}" -max_len="$(max_len "$t")" \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" >"$log" 2>&1; then
    result=ok
  else
    result="FAULT (see $log)"
    status=1
  fi
  end=$(date +%s.%N)
  stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
  printf '%-10s %12s %9.1f %10s %8s  %s\n' "$t" "$(stat number_of_executed_units)" \
    "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$(stat average_exec_per_sec)" "$(stat peak_rss_mb)" "$result"
  if [ "$result" != ok ]; then
    grep -E "ERROR|fuzz:|SUMMARY|Test unit written|artifact" "$log" | head -20 >&2 || true
  fi
done
exit $status
