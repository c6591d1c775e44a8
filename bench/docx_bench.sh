#!/bin/sh
# Builds qivdoc and the back end and times converting a generated 5 MB .docx
# against checking the result, as a ratio in one run.
# Usage: bench/docx_bench.sh [BUILD_FOLDER] [ROUNDS] [DOCX_MB]
# A new build folder is configured as a Release build with the benchmarks and
# without the tests; an existing one is used as it is configured.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
rounds=${2:-5}
mb=${3:-5}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQIV_TESTS=OFF -DQIV_BENCH=ON >/dev/null
fi
cmake --build "$build" --target qivdoc qivovl2 docx_convert_bench -j4 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/docx_convert_bench" "$build/bin/qivdoc" "$build/bin/qivovl2" "$work" "$rounds" "$mb"
