#!/bin/sh
# Times `qiv check -j` over many small generated contracts against a loop of
# single back-end runs of the interactive chain (qivovl2 beside a stub front
# end) on the same documents, and against `qiv check -j 1`; prints the times
# and their ratios, taken in one run so that a busy machine slows all alike.
# Usage: bench/check_bench.sh [BUILD_FOLDER] [DOCUMENTS] [JOBS]
# A new build folder is configured as a Release build with the benchmarks and
# without the tests; an existing one is used as it is configured (it needs
# -DQIV_BENCH=ON for the contract generator).
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
count=${2:-1000}
jobs=${3:-$(nproc)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQIV_TESTS=OFF -DQIV_BENCH=ON >/dev/null
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
echo "build: $build (${type:-RelWithDebInfo, the default}); $count documents; -j $jobs of $(nproc) cores"
cmake --build "$build" --target qivovl2 qivcheck qivdoc backend_contract_gen -j4 >/dev/null
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/docs" "$work/chain" "$work/one" "$work/many"

# Small contracts of the realistic kind (about 6 KB of text each), each its
# own draw; the settings of the first serve them all.
i=0
while [ "$i" -lt "$count" ]; do
  "$bin/backend_contract_gen" --realistic --bytes 6000 --seed "$i" \
    "$work/docs/c$i.doc" "$work/panel.pam" >/dev/null
  i=$((i + 1))
done
cp "$work/panel.pam" "$work/qiv\$\$\$\$\$.pam"
# The chain's back end in a folder of its own, beside a front end that only ends.
mkdir "$work/bin"
cp "$bin/qivovl2" "$work/bin/qivovl2"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/qivovl1"
chmod +x "$work/bin/qivovl1"

now() { date +%s%N; }
cd "$work"

start=$(now)
i=0
while [ "$i" -lt "$count" ]; do
  "$work/bin/qivovl2" "docs/c$i.doc" "chain/c$i.lst" </dev/null >/dev/null 2>&1 || true
  i=$((i + 1))
done
loop=$(($(now) - start))

start=$(now)
ls docs/*.doc | "$bin/qivcheck" -j 1 --out one - >/dev/null || [ $? -eq 1 ]
single=$(($(now) - start))

start=$(now)
ls docs/*.doc | "$bin/qivcheck" -j "$jobs" --out many - >/dev/null || [ $? -eq 1 ]
parallel=$(($(now) - start))

# Every document has its report, and the two batch runs agree with the chain
# but for the date of the page headers.
for dir in one many; do
  n=$(ls "$dir" | wc -l)
  [ "$n" -eq "$count" ] || { echo "only $n reports in $dir" >&2; exit 1; }
done
for f in chain/c0.lst chain/c$((count - 1)).lst; do
  name=$(basename "$f")
  if ! sed 's/[0-9][0-9]:[0-9][0-9] [AP]M, .*//' "$f" | cmp -s - "$(sed 's/[0-9][0-9]:[0-9][0-9] [AP]M, .*//' many/"$name" >"$work/masked"; echo "$work/masked")"; then
    echo "many/$name differs from the chain's report" >&2
    exit 1
  fi
done

ms() { echo "$1" | awk '{ printf "%.1f", $1 / 1000000 }'; }
ratio() { echo "$1 $2" | awk '{ printf "%.2f", $1 / $2 }'; }
printf '%-38s %10s ms\n' "loop of single back-end runs" "$(ms $loop)"
printf '%-38s %10s ms\n' "qiv check -j 1" "$(ms $single)"
printf '%-38s %10s ms\n' "qiv check -j $jobs" "$(ms $parallel)"
echo "loop / qiv check -j $jobs: $(ratio $loop $parallel) (ideal: about $jobs, the cores used)"
echo "loop / qiv check -j 1: $(ratio $loop $single) (the cost of a process a document: about 1)"
