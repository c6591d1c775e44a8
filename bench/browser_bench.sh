#!/bin/sh
# Times the browser on a real terminal (a private tmux server at 80 x 25) on a
# generated report of numbered lines: End to the last page against `cat` of
# the same report to the same terminal, and how soon Page Down, Page Up and
# Home answer against the terminal's own echo of a key and one frame (1/60 s);
# then, with python3, the same keys timed on a pseudo-terminal
# (browser_keys.py), where the terminal's drawing is left out.
# Usage: bench/browser_bench.sh [BUILD_FOLDER] [SIZE_MB] [ROUNDS]
# A new build folder is configured as a Release build without the tests; an
# existing one is used as it is configured.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
size_mb=${2:-100}
rounds=${3:-5}
command -v tmux >/dev/null || { echo "browser bench skipped: tmux is not installed"; exit 0; }
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQIV_TESTS=OFF >/dev/null
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
echo "build: $build (${type:-RelWithDebInfo, the default})"
if ! built=$(cmake --build "$build" --target qivovl3 -j4 2>&1); then
  echo "$built" | tail -20
  exit 1
fi

work=$(mktemp -d)
socket="qiv-browser-bench-$$"
tm() { tmux -L "$socket" "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$work"' EXIT

# The browser beside a front end that only ends, so that leaving it ends the run.
mkdir "$work/bin"
cp "$build/bin/qivovl3" "$work/bin/"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/qivovl1"
chmod +x "$work/bin/qivovl1"

# Lines like a report's, numbered in the first 7 columns, CR LF ended.
report="$work/report.lst"
awk -v bytes=$((size_mb * 1024 * 1024)) 'BEGIN {
  split("the supplier shall deliver goods under clause 4.2 and schedule 3 at the price", w, " ")
  n = 0; total = 0
  while (total < bytes) {
    n++; line = sprintf("%7d", n); words = 1 + (n * 7) % 12
    for (i = 0; i < words; i++) line = line " " w[1 + (n + i * 5) % 14]
    printf "%s\r\n", line; total += length(line) + 2
  }
}' >"$report"
lines=$(wc -l <"$report")
echo "report: $size_mb MB, $lines lines"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Waits (at most `deadline` seconds) until row `row` of the pane begins with
# the number `number` in the report's 7 columns; the milliseconds since $2.
wait_row() {
  row=$1 start=$2 number=$3 deadline=${4:-60}
  want=$(printf '%7d ' "$number")
  end=$(($(date +%s) + deadline))
  while :; do
    got=$(tm capture-pane -p -t bench | sed -n "${row}p")
    case "$got" in "$want"*) break ;; esac
    if [ "$(date +%s)" -gt "$end" ]; then
      echo "no line $number on row $row within $deadline s" >&2
      exit 1
    fi
  done
  echo $(($(now_ms) - start))
}
wait_text() {
  end=$(($(date +%s) + 30))
  until tm capture-pane -p -t bench | grep -q "$1"; do
    [ "$(date +%s)" -gt "$end" ] && { echo "\"$1\" did not appear" >&2; exit 1; }
  done
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# cat of the report to the terminal, timed inside the pane.
tm new-session -d -s bench -x 80 -y 25 \
  "sh -c 't0=\$(date +%s%N); cat \"$report\"; t1=\$(date +%s%N); echo \$(((t1 - t0) / 1000000)) >\"$work/cat.ms\"'; sleep 600"
end=$(($(date +%s) + 600))
until [ -s "$work/cat.ms" ]; do
  [ "$(date +%s)" -gt "$end" ] && { echo "cat did not end" >&2; exit 1; }
  sleep 0.05
done
cat_ms=$(cat "$work/cat.ms")
tm kill-session -t bench
t0=$(now_ms); cat "$report" >/dev/null; null_ms=$(($(now_ms) - t0))

# The terminal's own answer to a key: the echo of a character by the tty.
tm new-session -d -s bench -x 80 -y 25 "stty -icanon; cat >/dev/null"
sleep 0.2
echo_runs=""
for i in $(seq "$rounds"); do
  t0=$(now_ms)
  tm send-keys -t bench "$i"
  end=$(($(date +%s) + 10))
  until tm capture-pane -p -t bench | grep -q "^$(seq -s '' 1 "$i")"; do
    [ "$(date +%s)" -gt "$end" ] && { echo "no echo" >&2; exit 1; }
  done
  echo_runs="$echo_runs $(($(now_ms) - t0))"
done
echo_ms=$(echo "$echo_runs" | tr ' ' '\n' | grep . | median)
tm kill-session -t bench

tm new-session -d -s bench -x 80 -y 25 "cd \"$work\" && bin/qivovl3 \"$report\" QVbr; sleep 600"
wait_text "Qiv report file"
t0=$(now_ms); tm send-keys -t bench End
end_ms=$(wait_row 23 "$t0" "$lines" 600)

pgup="" pgdn="" home=""
for i in $(seq "$rounds"); do
  t0=$(now_ms); tm send-keys -t bench PPage
  pgup="$pgup $(wait_row 1 "$t0" $((lines - 47)))"
  t0=$(now_ms); tm send-keys -t bench NPage
  pgdn="$pgdn $(wait_row 1 "$t0" $((lines - 24)))"
  t0=$(now_ms); tm send-keys -t bench Home
  home="$home $(wait_row 1 "$t0" 1)"
  t0=$(now_ms); tm send-keys -t bench End
  wait_row 23 "$t0" "$lines" 600 >/dev/null
done
tm send-keys -t bench q

pgup_ms=$(echo "$pgup" | tr ' ' '\n' | grep . | median)
pgdn_ms=$(echo "$pgdn" | tr ' ' '\n' | grep . | median)
home_ms=$(echo "$home" | tr ' ' '\n' | grep . | median)
awk -v cat="$cat_ms" -v null="$null_ms" -v end="$end_ms" -v echo="$echo_ms" \
    -v up="$pgup_ms" -v down="$pgdn_ms" -v home="$home_ms" 'BEGIN {
  frame = 1000 / 60
  printf "cat to the terminal      %7d ms   (to /dev/null %d ms)\n", cat, null
  printf "End to the last page     %7d ms   %.2f x cat to the terminal (goal: about 2 or less)\n", end, end / cat
  printf "key echo of the terminal %7d ms\n", echo
  printf "Page Up (from the end)   %7d ms   %.2f frames beyond the echo\n", up, (up - echo) / frame
  printf "Page Down                %7d ms   %.2f frames beyond the echo\n", down, (down - echo) / frame
  printf "Home                     %7d ms   %.2f frames beyond the echo\n", home, (home - echo) / frame
}'
if command -v python3 >/dev/null; then
  python3 "$here/bench/browser_keys.py" "$work/bin/qivovl3" "$report" "$rounds"
fi
