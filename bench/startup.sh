#!/usr/bin/env bash
# Start-up cost of the game against a bare Qt window (bench/startup/minimal.cpp): time from
# process start to the first window and to the first picture on the screen, and resident
# memory after 1 s.
#
# usage: bench/startup.sh [build dir (default: build)] [rounds (default: 10)] [x11|wayland|xwayland]
#
# x11 (the default), under a private Xvfb: one listener (bench/startup/paints.py) stamps every
# MapNotify and every drawing on the screen (the DAMAGE extension) as it arrives, so the poll
# interval does not blur the figures. The program is started right after a stamp of its own;
# only one program runs at a time, so the first MapNotify after that is its first window and
# the first drawing its first picture. Both count: a program that draws its window before it
# maps it comes on screen with its picture, one that maps first shows an empty window until it
# draws.
# xwayland: the first window against XWayland under a private headless Weston (XWayland keeps
# each window's pixels apart from the screen, so no first picture there).
# wayland: the program as a native client of a private headless Weston, with WAYLAND_DEBUG's
# stamped log of its requests: a Wayland window comes on screen with its first picture, so the
# figure is the first commit of a buffer to the first toplevel's surface (the logging costs both
# programs alike).
# The two programs run alternately after one unmeasured warm-up round each, so disk cache and
# CPU drift hit both alike.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
rounds=${2:-10}
platform=${3:-x11}
game="$build/clickmonger"
minimal="$build/bench/minimal_window"
picture="$here/../assets/pictures/title.jpg"

case $platform in
  x11) tools=(Xvfb python3) ;;
  xwayland) tools=(weston python3) ;;
  wayland) tools=(weston) ;;
  *) echo "startup.sh: no platform $platform (x11, wayland or xwayland)" >&2; exit 2 ;;
esac
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (tools/install-deps.sh --test)" >&2; exit 1; }
done
for program in "$game" "$minimal"; do
  [ -x "$program" ] || { echo "startup.sh: $program not built" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid="" listener_pid="" app_pid=""
cleanup() {
  for pid in $app_pid $listener_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  [ "$platform" = x11 ] || stop_weston
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/cwd" # the game may save here; keep the caller's directory clean
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY

if [ "$platform" = x11 ]; then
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
else
  . "$here/../tests/e2e/weston.sh"
  weston_options=()
  [ "$platform" = xwayland ] && weston_options=(--xwayland)
  start_weston "$work" "${weston_options[@]}" || { echo "startup.sh: Weston did not come up" >&2; exit 1; }
  if [ "$platform" = xwayland ]; then
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    # Weston starts XWayland when the first X client comes: that start is no program's cost.
    xdpyinfo >/dev/null 2>&1 || true
  else
    export QT_QPA_PLATFORM=wayland
  fi
fi

stamps="$work/stamps"
: >"$stamps"
if [ "$platform" != wayland ]; then
  python3 "$here/startup/paints.py" >"$stamps" &
  listener_pid=$!
  for _ in $(seq 200); do grep -q '^ready' "$stamps" && break; sleep 0.05; done
  grep -q '^ready' "$stamps" || { echo "startup.sh: the listener did not come up" >&2; exit 1; }
fi

# first_stamp <kind> <line> <start>: ms from the start to the first stamp of that kind after
# the line, or nothing
first_stamp() {
  awk -v kind="$1" -v after="$2" -v start="$3" \
    'NR > after && $1 == kind { print ($2 - start) * 1000; exit }' "$stamps"
}

# first_picture_ms <WAYLAND_DEBUG log> <start, $EPOCHREALTIME>: ms from the start to the first
# commit of a buffer to the surface of the first toplevel. The log stamps each request with the
# real-time clock's microseconds modulo 2^32, written as milliseconds.
first_picture_ms() {
  awk -v start="$2" '
    function ms(line) { sub(/^\[ */, "", line); return line + 0 }
    surface == "" && /-> xdg_wm_base@[0-9]+\.get_xdg_surface/ {
      match($0, /wl_surface@[0-9]+\)/); surface = substr($0, RSTART, RLENGTH - 1) }
    surface != "" && index($0, "-> " surface ".attach(wl_buffer@") { attached = 1 }
    attached && index($0, "-> " surface ".commit()") {
      wrap = 4294967296
      since = (ms($0) * 1000 - (start * 1000000) % wrap + wrap) % wrap
      print since / 1000; exit }' "$1"
}

# run <program...>: prints "<ms to first window> <ms to first picture> <VmRSS kB after 1 s>"
# (on XWayland the picture is "-")
run() {
  local seen start mapped painted rss log="$work/wayland-debug.log"
  # The server draws the root's background where the last program's window was: let that pass.
  sleep 0.3
  seen=$(wc -l <"$stamps")
  start=$EPOCHREALTIME
  if [ "$platform" = wayland ]; then
    (cd "$work/cwd" && WAYLAND_DEBUG=client exec "$@" >/dev/null 2>"$log") &
  else
    (cd "$work/cwd" && exec "$@" >/dev/null 2>&1) &
  fi
  app_pid=$!
  if [ "$platform" != wayland ]; then
    for _ in $(seq 2000); do
      mapped=$(first_stamp map "$seen" "$start")
      painted=$(first_stamp paint "$seen" "$start")
      [ -n "$mapped" ] && { [ -n "$painted" ] || [ "$platform" = xwayland ]; } && break
      sleep 0.005
    done
    [ -n "$mapped" ] || { echo "startup.sh: no window from $1 within 10 s" >&2; exit 1; }
    [ "$platform" = xwayland ] && painted=-
    [ -n "$painted" ] || { echo "startup.sh: no picture from $1 within 10 s" >&2; exit 1; }
  else
    for _ in $(seq 2000); do
      [ -n "$(first_picture_ms "$log" "$start")" ] && break
      sleep 0.005
    done
  fi
  # Resident memory 1 s after the start, when the first window has settled.
  sleep "$(awk -v now="$EPOCHREALTIME" -v start="$start" 'BEGIN { d = 1 - (now - start); print (d > 0 ? d : 0) }')"
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  if [ "$platform" = wayland ]; then
    local ms
    ms=$(first_picture_ms "$log" "$start")
    [ -n "$ms" ] || { echo "startup.sh: no picture from $1 within 10 s" >&2; exit 1; }
    # A Wayland window comes on screen with its first picture: one figure for both.
    echo "$ms $ms $rss"
  else
    echo "$mapped $painted $rss"
  fi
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

# figures <file> <column>: median and mean of that column
figures() { cut -d' ' -f"$2" "$1" | stats; }
read -r game_ms_median game_ms_mean < <(figures "$work/game" 1)
read -r min_ms_median min_ms_mean < <(figures "$work/minimal" 1)
read -r game_kb_median game_kb_mean < <(figures "$work/game" 3)
read -r min_kb_median min_kb_mean < <(figures "$work/minimal" 3)

printf '%-22s %12s %12s %12s %12s\n' "$platform" "window med." "window mean" "RSS median" "RSS mean"
printf '%-22s %9s ms %9s ms %9s kB %9s kB\n' "clickmonger" "$game_ms_median" "$game_ms_mean" "$game_kb_median" "$game_kb_mean"
printf '%-22s %9s ms %9s ms %9s kB %9s kB\n' "minimal_window" "$min_ms_median" "$min_ms_mean" "$min_kb_median" "$min_kb_mean"
if [ "$platform" = x11 ]; then
  read -r game_paint_median game_paint_mean < <(figures "$work/game" 2)
  read -r min_paint_median min_paint_mean < <(figures "$work/minimal" 2)
  printf '%-22s %12s %12s\n' "" "picture med." "picture mean"
  printf '%-22s %9s ms %9s ms\n' "clickmonger" "$game_paint_median" "$game_paint_mean"
  printf '%-22s %9s ms %9s ms\n' "minimal_window" "$min_paint_median" "$min_paint_mean"
fi
awk -v a="$game_ms_median" -v b="$min_ms_median" -v c="$game_kb_median" -v d="$min_kb_median" 'BEGIN {
  printf "first window:  %.2fx the minimal program (goal 1.10x)\n", a / b
  printf "memory:        %.2fx the minimal program (goal 1.50x)\n", c / d }'
[ "$platform" = x11 ] && awk -v a="$game_paint_median" -v b="$min_paint_median" 'BEGIN {
  printf "first picture: %.2fx the minimal program\n", a / b }'

# Idle wake-ups: the game once more, left alone until its main window is up (the splash's
# sequence takes 10 to 40 s), then 20 s without input: in how many of those seconds did any of
# its threads run, and how many context switches in all. An idle game should sleep.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'; }
windows_up() {
  if [ "$platform" = wayland ]; then grep -c 'get_xdg_surface' "$work/wayland-debug.log" || true; else grep -c '^map' "$stamps" || true; fi
}
seen=$(windows_up)
if [ "$platform" = wayland ]; then
  (cd "$work/cwd" && WAYLAND_DEBUG=client exec "$game" >/dev/null 2>"$work/wayland-debug.log") &
else
  (cd "$work/cwd" && exec "$game" >/dev/null 2>&1) &
fi
app_pid=$!
for _ in $(seq 600); do
  up=$(windows_up)
  [ "$platform" = wayland ] || up=$((up - seen))
  [ "$up" -ge 2 ] && break
  sleep 0.1
done
[ "$up" -ge 2 ] || { echo "startup.sh: the main window did not come within 60 s" >&2; exit 1; }
sleep 2
first=$(switches "$app_pid") last=$first waking=0
for _ in $(seq 20); do
  sleep 1
  now=$(switches "$app_pid")
  [ "$now" -ne "$last" ] && waking=$((waking + 1))
  last=$now
done
echo "idle, main window up: $waking of 20 s with wake-ups, $((last - first)) context switches"
