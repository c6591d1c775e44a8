#!/bin/sh
# Runs every faithful golden case again with the modern drafting rules and
# prints, per case, the ERROR, NOTE and observation lines and the lines of the
# definitions listing that the switch takes away (-) or adds (+), so that each
# can be judged: a true finding of the faithful reading must not be lost.
# Usage: bench/modern_rules_golden.sh [BUILD_FOLDER]
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake --build "$build" --target golden_run qivovl2 -j4 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lines() { grep -a -e '\*\*\*' -e "Definition '" "$1" | tr -d '\r' | sort || true; }
for case in "$here"/tests/golden/*.txt; do
  name=$(basename "$case" .txt)
  grep -q '^modern-rules: 1' "$case" && continue
  grep -q '^known-failure:' "$case" && continue
  # The switch goes in front of the header's end; the case keeps its name.
  awk 'done == 0 && /^---$/ { print "modern-rules: 1"; done = 1 } { print }' "$case" \
    >"$work/$name.txt"
  "$build/bin/golden_run" "$case" >"$work/faithful" 2>&1 || true
  "$build/bin/golden_run" "$work/$name.txt" >"$work/modern" 2>&1 || true
  lines "$work/faithful" >"$work/f.lines"
  lines "$work/modern" >"$work/m.lines"
  if ! cmp -s "$work/f.lines" "$work/m.lines"; then
    echo "== $name"
    diff "$work/f.lines" "$work/m.lines" | grep '^[<>]' | sed 's/^</-/; s/^>/+/'
  fi
done
