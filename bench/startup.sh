#!/usr/bin/env bash
# Start-up cost of the game against a bare Qt window (bench/startup/minimal.cpp) under a private
# Xvfb: time from process start to the first mapped window, and resident memory after 1 s.
#
# usage: bench/startup.sh [build dir (default: build)] [rounds (default: 10)]
#
# Method: one `xev -root -event substructure` listens for the whole run; a reader stamps every
# MapNotify with bash's $EPOCHREALTIME as it arrives, so the poll interval does not blur the
# figure. The program is started right after a stamp of its own; only one program runs at a
# time, so the first MapNotify after that is its first window. The two programs run
# alternately after one unmeasured warm-up round each, so disk cache and CPU drift hit both alike.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
rounds=${2:-10}
game="$build/clickmonger"
minimal="$build/bench/minimal_window"
picture="$here/../assets/pictures/title.jpg"

for tool in Xvfb xev; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (tools/install-deps.sh)" >&2; exit 1; }
done
for program in "$game" "$minimal"; do
  [ -x "$program" ] || { echo "startup.sh: $program not built" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid="" xev_pid="" app_pid=""
cleanup() {
  for pid in $app_pid $xev_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself, so no other server can race us for it.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 10 display <"$work/display" || true
[ -n "$display" ] || { cat "$work/xvfb.log" >&2; echo "startup.sh: Xvfb did not come up" >&2; exit 1; }
export DISPLAY=":$display"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$work/cwd" # the game may save here; keep the caller's directory clean

maps="$work/maps"
: >"$maps"
xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
  [[ $line == MapNotify* ]] && echo "$EPOCHREALTIME" >>"$maps"
done &
xev_pid=$!
sleep 0.3

# run <program...>: prints "<ms to first map> <VmRSS kB after 1 s>"
run() {
  local seen start mapped rss
  seen=$(wc -l <"$maps")
  start=$EPOCHREALTIME
  (cd "$work/cwd" && exec "$@" >/dev/null 2>&1) &
  app_pid=$!
  for _ in $(seq 2000); do
    [ "$(wc -l <"$maps")" -gt "$seen" ] && break
    sleep 0.005
  done
  mapped=$(sed -n "$((seen + 1))p" "$maps")
  [ -n "$mapped" ] || { echo "startup.sh: no window from $1 within 10 s" >&2; exit 1; }
  # Resident memory 1 s after the start, when the first window has settled.
  sleep "$(awk -v now="$EPOCHREALTIME" -v start="$start" 'BEGIN { d = 1 - (now - start); print (d > 0 ? d : 0) }')"
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  awk -v mapped="$mapped" -v start="$start" -v rss="$rss" 'BEGIN { print (mapped - start) * 1000, rss }'
}

stats() { # median and mean of the numbers on stdin
  sort -g | awk '{ v[NR] = $1; s += $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f\n", m, s / NR }'
}

run "$game" >/dev/null
run "$minimal" "$picture" >/dev/null
: >"$work/game" && : >"$work/minimal"
for round in $(seq "$rounds"); do
  run "$game" >>"$work/game"
  run "$minimal" "$picture" >>"$work/minimal"
done

read -r game_ms_median game_ms_mean < <(cut -d' ' -f1 "$work/game" | stats)
read -r min_ms_median min_ms_mean < <(cut -d' ' -f1 "$work/minimal" | stats)
read -r game_kb_median game_kb_mean < <(cut -d' ' -f2 "$work/game" | stats)
read -r min_kb_median min_kb_mean < <(cut -d' ' -f2 "$work/minimal" | stats)

printf '%-22s %12s %12s %12s %12s\n' "" "map median" "map mean" "RSS median" "RSS mean"
printf '%-22s %9s ms %9s ms %9s kB %9s kB\n' "clickmonger" "$game_ms_median" "$game_ms_mean" "$game_kb_median" "$game_kb_mean"
printf '%-22s %9s ms %9s ms %9s kB %9s kB\n' "minimal_window" "$min_ms_median" "$min_ms_mean" "$min_kb_median" "$min_kb_mean"
awk -v a="$game_ms_median" -v b="$min_ms_median" -v c="$game_kb_median" -v d="$min_kb_median" 'BEGIN {
  printf "first window: %.2fx the minimal program (goal 1.10x)\n", a / b
  printf "memory:       %.2fx the minimal program (goal 1.50x)\n", c / d }'
