#!/bin/sh
# Cache misses of whole back-end runs under cachegrind, per MB of input, at
# several sizes of one kind of document: misses that grow no faster than the
# input keep the same figure per MB at every size.
# Usage: bench/backend_cache.sh [BUILD_FOLDER] [KIND] [LL] [SIZES_MB...]
# KIND is stress (the default), realistic or prose. LL is the last-level
# cache cachegrind simulates, as its --LL option takes it (size,ways,line:
# 33554432,16,64 is 32 MiB), or "host" (the default) for the one valgrind
# finds on this machine. A new build folder is configured as a Release build
# without the tests.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
kind=${2:-stress}
ll=${3:-host}
[ $# -gt 3 ] && shift 3 || set --
[ $# -eq 0 ] && set -- 1 10 50
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQIV_TESTS=OFF -DQIV_BENCH=ON >/dev/null
fi
cmake --build "$build" --target qivovl2 backend_contract_gen -j4 >/dev/null 2>&1
flag=
[ "$kind" = realistic ] && flag=--realistic
[ "$kind" = prose ] && flag=--prose
llflag=
[ "$ll" != host ] && llflag="--LL=$ll"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The back end alone in its folder: with no front end beside it, it ends
# instead of handing over.
cp "$build/bin/qivovl2" "$work/qivovl2"
echo "$kind, preset A, LL ${ll}; per MB of input; growth is the figure per MB against the first size"
printf '%6s %9s %10s %12s %12s %8s %8s\n' MB "M ins/MB" "M D/MB" "k D1 miss/MB" "k LLd miss/MB" "D1 grow" "LL grow"
first_d1=
first_ll=
for mb in "$@"; do
  d="$work/doc-$mb"
  mkdir -p "$d"
  "$build/bin/backend_contract_gen" $flag --mb "$mb" "$d/C.DOC" "$d/qiv\$\$\$\$\$.pam" >/dev/null
  bytes=$(stat -c %s "$d/C.DOC")
  (cd "$d" && valgrind --tool=cachegrind $llflag --cachegrind-out-file=/dev/null \
    --log-file="$d/log" "$work/qivovl2" C.DOC C.LST </dev/null >/dev/null 2>&1 || true)
  # The summary lines: "I refs: N", "D refs: N (...)", "D1 misses: N (...)",
  # "LLd misses: N (...)".
  get() { sed -n "s/^==[0-9]*== $1 *\([0-9,]*\).*/\1/p" "$d/log" | tr -d , | head -1; }
  i=$(get 'I *refs:')
  dr=$(get 'D *refs:')
  d1=$(get 'D1 *misses:')
  lld=$(get 'LLd misses:')
  line=$(echo "$bytes $i $dr $d1 $lld ${first_d1:-0} ${first_ll:-0}" | awk '{
    mb = $1 / 1048576; d1 = $4 / mb; ll = $5 / mb
    g1 = $6 > 0 ? d1 / $6 : 1; g2 = $7 > 0 ? ll / $7 : 1
    printf "%6.1f %9.0f %10.1f %12.1f %13.1f %8.2f %8.2f|%.0f|%.0f", mb, $2 / 1e6 / mb, $3 / 1e6 / mb, d1 / 1e3, ll / 1e3, g1, g2, d1, ll }')
  [ -z "$first_d1" ] && [ "$ll" = host ] && sed -n 's/^--[0-9]*-- warning: \(simulated LL cache.*\)/(\1)/p' "$d/log"
  echo "${line%%|*}"
  if [ -z "$first_d1" ]; then
    rest=${line#*|}
    first_d1=${rest%%|*}
    first_ll=${rest#*|}
  fi
  rm -rf "$d"
done
