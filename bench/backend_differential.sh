#!/bin/bash
# Runs two builds of the back end on the same generated contracts (every
# preset, the stress and the realistic contract and prose, many seeds and
# sizes) and reports
# every document whose report or status differs between them.
# Usage: bench/backend_differential.sh OLD_QIVOVL2 NEW_QIVOVL2 GENERATOR [SEEDS] [JOBS]
# GENERATOR is a backend_contract_gen; SEEDS (20 unless given) per preset and
# kind, sizes from 2 kB to about 400 kB.
set -e
old=$(realpath "$1")
new=$(realpath "$2")
gen=$(realpath "$3")
seeds=${4:-20}
jobs=${5:-4}
work=$(mktemp -d /tmp/qiv-differential.XXXXXX)
# Documents that differ stay in the work folder; it is removed when none do.
one() {
  # $1 preset, $2 seed, $3 kind: stress, realistic or prose
  d="$work/$1-$2-$3"
  mkdir -p "$d/old" "$d/new"
  bytes=$(( ($2 * 7919) % 400000 + 2000 ))
  flag=
  [ "$3" = realistic ] && flag=--realistic
  [ "$3" = prose ] && flag=--prose
  "$gen" $flag --preset "$1" --seed "$2" --bytes "$bytes" "$d/old/C.DOC" "$d/old/qiv\$\$\$\$\$.pam" >/dev/null
  cp "$d/old/C.DOC" "$d/old/qiv\$\$\$\$\$.pam" "$d/new/"
  for side in old new; do
    prog=$old
    [ $side = new ] && prog=$new
    (cd "$d/$side" && PATH=/usr/bin:/bin "$prog" C.DOC C.LST </dev/null >/dev/null 2>&1 || true)
  done
  # The page headings carry the time of the run: it is left out, with the
  # blanks before it, whose number depends on the length of the day's name.
  for side in old new; do
    [ -f "$d/$side/C.LST" ] && sed -E '/^Qiv, /s/ *[0-9]{1,2}:[0-9]{2} [AP]M, .*$//' "$d/$side/C.LST" >"$d/$side/C.CMP"
  done
  if cmp -s "$d/old/C.CMP" "$d/new/C.CMP" && cmp -s "$d/old/qiv\$\$ret.pam" "$d/new/qiv\$\$ret.pam"; then
    rm -rf "$d"
  else
    echo "DIFFERS: preset $1 seed $2 $3 ($bytes bytes), kept in $d"
  fi
}
export old new gen work
export -f one
list=$work/list
for p in A B C D E F; do
  s=1
  while [ $s -le "$seeds" ]; do
    echo "$p $s stress" >>"$list"
    echo "$p $s realistic" >>"$list"
    echo "$p $s prose" >>"$list"
    s=$((s + 1))
  done
done
total=$(wc -l <"$list")
# Each line is run by a shell of its own, in parallel.
xargs -P "$jobs" -L 1 bash -c 'one "$@"' one <"$list" >"$work/out"
cat "$work/out"
differ=$(grep -c DIFFERS "$work/out" || true)
echo "$total documents, $differ differ"
[ "$differ" -eq 0 ] && rm -rf "$work"
[ "$differ" -eq 0 ]
