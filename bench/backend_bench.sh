#!/bin/sh
# Builds the back end and times whole runs of it (both passes, full report,
# a stub front end beside it) on generated contracts of 1, 10 and 50 MB
# against `wc -w` and `cat` on the same documents.
# Usage: bench/backend_bench.sh [BUILD_FOLDER] [ROUNDS] [PRESET] [SIZES_MB...]
# A new build folder is configured as a Release build without the tests; an
# existing one is used as it is configured.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
rounds=${2:-5}
preset=${3:-A}
[ $# -gt 3 ] && shift 3 || set --
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQIV_TESTS=OFF >/dev/null
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
echo "build: $build (${type:-RelWithDebInfo, the default})"
cmake --build "$build" --target qivovl2 backend_bench -j4 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/backend_bench" "$build/bin/qivovl2" "$work" "$rounds" "$preset" "$@"
