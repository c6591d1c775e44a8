#!/bin/sh
# Builds and runs the reading-speed benchmark of the document reader and the
# tokenizer: two passes over a 20 MB document against `wc -w` on its text.
# Usage: bench/input_bench.sh [BUILD_FOLDER] [ROUNDS]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
rounds=${2:-5}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQIV_TESTS=OFF >/dev/null
cmake --build "$build" --target input_tokenizer_bench -j4 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The C locale: wc counts bytes, not multibyte characters, its fast path.
LC_ALL=C "$build/bin/input_tokenizer_bench" "$work" "$rounds"
