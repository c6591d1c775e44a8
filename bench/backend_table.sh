#!/bin/sh
# The back end's benchmark table: whole runs on the realistic and the stress
# contract and on prose of 1, 10 and 50 MB against `wc -w`, with the
# instructions per MB counted under callgrind for the sizes up to COUNT_MB.
# Usage: bench/backend_table.sh [BUILD_FOLDER] [ROUNDS] [COUNT_MB] [PRESET] [SIZES_MB...]
# A new build folder is configured as a Release build without the tests.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
rounds=${2:-5}
count=${3:-10}
preset=${4:-A}
[ $# -gt 4 ] && shift 4 || set --
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQIV_TESTS=OFF -DQIV_BENCH=ON >/dev/null
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
echo "build: $build (${type:-RelWithDebInfo, the default})"
cmake --build "$build" --target qivovl2 backend_bench -j4 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for mode in --realistic --stress --prose; do
  flag=$mode
  [ "$mode" = --stress ] && flag=
  "$build/bin/backend_bench" $flag --count-up-to "$count" "$build/bin/qivovl2" "$work/$mode" \
    "$rounds" "$preset" "$@"
  echo
done
