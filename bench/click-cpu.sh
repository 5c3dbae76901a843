#!/usr/bin/env bash
# What a clicking player costs the machine: the game against a bare Qt window
# (bench/clicks/bare.cpp) taking the same 20 clicks a second for 30 s under a private Xvfb with
# openbox and a null sink, then left alone. For each program: CPU time and context switches per
# second of all its threads (from /proc/PID/task/*/schedstat and status) while clicking, in the
# 20 s after the last click and in the steady idle 20 to 40 s after it; the threads that cost
# the most; and the switches of every second after the last click.
#
# usage: bench/click-cpu.sh <build dir> [rounds (default 1)] [loaded] [pipewire] [nowm]
#   loaded: two busy loops take both cores for the whole run
#   pipewire: the sound goes through PipeWire (pipewire-pulse, WirePlumber), not PulseAudio
#   nowm: no window manager; openbox's work for every click (it takes each press first, for
#     click-to-focus, and gives it back, and raises and focuses the window again) lands on both
#     programs as events of their own
#
# The clicks land on the big button; while a question or notice is up they go to its Yes and OK
# in turn, and to the level-up dialog's OK. The programs run alternately, so drift hits both.
set -uo pipefail

build=$(realpath "${1:?usage: $0 <build dir> [rounds] [loaded] [pipewire]}")
rounds=${2:-1}
shift 2 2>/dev/null || shift $#
. "$(dirname "$(realpath "$0")")/words.sh" "$@"
game="$build/clickmonger"
bare="$build/bench/bare_window"
for program in "$game" "$bare"; do
  [ -x "$program" ] || { echo "click-cpu.sh: $program not built" >&2; exit 1; }
done

here=$(dirname "$(realpath "$0")")
test_start=$SECONDS
deadline=100000
shots=$(mktemp -d)
. "$here/../tests/e2e/desktop.sh"
start_desktop clicks >/dev/null
if [ -n "$nowm" ]; then
  kill "$wm_pid" && wait "$wm_pid" 2>/dev/null
  wm_pid=""
fi
if [ $server = pipewire ]; then
  . "$here/../tests/e2e/pipewire.sh"
  kill "$pulse_pid" && wait "$pulse_pid" 2>/dev/null
  pulse_pid=""
  start_private_pipewire "$work" clicks || fail "PipeWire did not come up"
fi
busy="" clicker_pid="" watcher=""
trap 'kill $busy $clicker_pid $watcher 2>/dev/null; stop_private_pipewire 2>/dev/null; cleanup; rm -rf "$shots"' EXIT
if [ -n "$loaded" ]; then
  for _ in 1 2; do (while :; do :; done) & busy="$busy $!"; done
fi

# Paced by desktop.sh's sleep, which starts no process, so the pacing itself costs little.
pause_until() { # <deadline in µs since the epoch>
  local now=${EPOCHREALTIME/./} wait
  wait=$(($1 - now))
  [ $wait -gt 0 ] || return 0
  sleep "$((wait / 1000000)).$(printf '%06d' $((wait % 1000000)))"
}

# snapshot <pid>: one line per thread, "tid cpu-ns switches name voluntary-switches"
snapshot() {
  local task cpu rest switches name
  for task in /proc/$1/task/*; do
    read -r cpu rest 2>/dev/null <"$task/schedstat" || continue
    switches=$(awk '/^voluntary_ctxt/ { v = $2 } /ctxt_switches/ { s += $2 } END { print s + 0, v + 0 }' "$task/status" 2>/dev/null)
    name=$(tr ' ' '_' <"$task/comm" 2>/dev/null)
    echo "${task##*/} $cpu ${switches% *} ${name:-gone} ${switches#* }"
  done
}

# switches_between <before> <after>: the switches made in between by the threads of both
switches_between() { awk 'NR == FNR { sw[$1] = $3; next } $1 in sw { s += $3 - sw[$1] } END { print s + 0 }' "$1" "$2"; }

# per_second <before> <after> <seconds> <top> <pid>: the process's CPU ms/s and switches/s (and
# of those the voluntary ones, the thread's own wake-ups: the rest are other programs taking the
# processor), the main thread's switches/s (what /proc/<pid>/status counts), then the <top>
# threads with the most CPU; threads born in between count from zero.
per_second() {
  awk -v secs="$3" -v top="$4" -v pid="$5" '
    NR == FNR { cpu[$1] = $2; sw[$1] = $3; vol[$1] = $5; next }
    { dc = $2 - cpu[$1]; ds = $3 - sw[$1]; tc += dc; ts += ds; tv += $5 - vol[$1]
      if ($1 == pid) main = ds
      line[$4 "/" $1] = sprintf("%.2f %.1f", dc / 1e6 / secs, ds / secs); order[$4 "/" $1] = dc }
    END {
      printf "%.2f ms/s %.1f switches/s (%.1f voluntary) main %.1f", tc / 1e6 / secs, ts / secs, tv / secs, main / secs
      n = 0; for (k in order) keys[++n] = k
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (order[keys[j]] > order[keys[i]]) { t = keys[i]; keys[i] = keys[j]; keys[j] = t }
      printf " |"
      for (i = 1; i <= n && i <= top; i++) { split(line[keys[i]], v, " "); printf " %s %s ms/s %s sw/s;", keys[i], v[1], v[2] }
      printf "\n" }' "$1" "$2"
}

# One clicker process reads every click from a pipe (bench/clicks/clicker.py says why).
mkfifo "$work/clicks"
"$here/clicks/clicker.py" <"$work/clicks" &
clicker_pid=$!
exec {clicks_fd}>"$work/clicks"
click_at() { echo "$1 $2" >&$clicks_fd; }

# Which dialog is up, looked up apart from the clicking: writes "Messages|Level x y" (the
# dialog's origin) or "none" to $work/dialog, over and over, until killed. A dialog below the
# main window <main id> does not count: the player sees the button and clicks it.
watch_dialogs() {
  local main=$1 id ids info size name stacking
  while :; do
    name=none
    ids=" $(xdo search --onlyvisible --name '^(Messages|Level Up!)$' 2>/dev/null | tr '\n' ' ')"
    # The topmost of them: a question can come up over a level-up dialog. Without a window
    # manager the root's own children are the windows (xwininfo lists them top first).
    if [ -n "$nowm" ]; then
      stacking=$(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }' | tac)
    else
      stacking=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | tr -d ',' | cut -d'#' -f2)
    fi
    for id in $(printf '%d\n' $stacking 2>/dev/null | tac); do
      [ "$id" = "$main" ] && break
      [[ $ids == *" $id "* ]] || continue
      info=$(xwininfo -id "$id" 2>/dev/null) || continue
      size=$(awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }' <<<"$info")
      case $size in
        638x272) name=Messages ;;
        600x300) name=Level ;;
        *) continue ;;
      esac
      name="$name $(awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }' <<<"$info")"
      break
    done
    echo "$name" >"$work/dialog.new" && mv "$work/dialog.new" "$work/dialog"
    sleep 0.1
  done
}

# measure <name> <program...>: one full run; appends "<name> <phase> <figures>" to $work/results
measure() {
  local name=$1 tick flip=0 t0 second last up dx dy
  shift
  (cd "$work/cwd" && exec "$@" >>"$work/game.log" 2>&1) &
  game_pid=$!
  if [ "$name" = game ]; then
    local splash
    splash=$(wait_window "" 15 395x480) || exit 1
    origin "$splash"
    click_at $((X + 188)) $((Y + 244)) # the orb cuts the loading short
    main=$(wait_window 'Clickmonger!' 10 640x480) || exit 1
  else
    main=$(wait_window 'Bare window' 10 640x480) || exit 1
  fi
  origin "$main"
  local button_x=$((X + 324)) button_y=$((Y + 188))
  echo none >"$work/dialog"
  watch_dialogs "$main" &
  watcher=$!
  sleep 3 # the first window settles and the sound warms up

  snapshot $game_pid >"$work/before"
  t0=${EPOCHREALTIME/./}
  for tick in $(seq 0 599); do
    pause_until $((t0 + tick * 50000))
    read -r up dx dy <"$work/dialog" || up=none
    case $up in
      Level) click_at $((dx + 300)) $((dy + 224)) ;;
      Messages) # Yes, then OK: a question becomes a notice, which its OK closes
        flip=$((1 - flip))
        if [ $flip = 1 ]; then click_at $((dx + 428)) $((dy + 208)); else click_at $((dx + 316)) $((dy + 208)); fi ;;
      *) click_at $button_x $button_y ;;
    esac
  done
  last=${EPOCHREALTIME/./}
  snapshot $game_pid >"$work/after-clicks"
  # 600 clicks in 30 s, unless the machine held this script back: the real time is the divisor.
  local seconds
  seconds=$(awk -v a="$t0" -v b="$last" 'BEGIN { print (b - a) / 1e6 }')
  echo "$name clicking $(per_second "$work/before" "$work/after-clicks" "$seconds" 4 "$game_pid") ($(awk -v s="$seconds" 'BEGIN { printf "%.1f", 600 / s }') clicks/s)" >>"$work/results"

  # Every second of the 20 s after the last click: the whole process's switches.
  local series=""
  cp "$work/after-clicks" "$work/second"
  for second in $(seq 1 20); do
    pause_until $((last + second * 1000000))
    snapshot $game_pid >"$work/second.new"
    series="$series $(switches_between "$work/second" "$work/second.new")"
    mv "$work/second.new" "$work/second"
  done
  cp "$work/second" "$work/after-20"
  echo "$name after $(per_second "$work/after-clicks" "$work/after-20" 20 3 "$game_pid")" >>"$work/results"
  echo "$name after-each-second$series" >>"$work/results"
  pause_until $((last + 40 * 1000000))
  snapshot $game_pid >"$work/after-40"
  echo "$name idle $(per_second "$work/after-20" "$work/after-40" 20 3 "$game_pid")" >>"$work/results"

  kill "$watcher" "$game_pid"
  wait "$watcher" "$game_pid" 2>/dev/null
  game_pid="" watcher=""
}

: >"$work/results"
for round in $(seq "$rounds"); do
  measure game "$game"
  measure bare "$bare"
  echo "round $round of $rounds done" >&2
done

echo "clicking 20/s for 30 s, sound through $server${loaded:+, both cores busy}${nowm:+, no window manager}; $rounds round(s)"
for phase in clicking after idle; do
  for name in game bare; do
    grep "^$name $phase " "$work/results" | cut -d' ' -f2- | sed "s/^/$name /"
  done
done
grep " after-each-second" "$work/results"
# The ratios of the medians: game against bare window, while clicking.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
game_cpu=$(awk '$1 == "game" && $2 == "clicking" { print $3 }' "$work/results" | median)
bare_cpu=$(awk '$1 == "bare" && $2 == "clicking" { print $3 }' "$work/results" | median)
game_sw=$(awk '$1 == "game" && $2 == "clicking" { print $5 }' "$work/results" | median)
game_vol=$(awk '$1 == "game" && $2 == "clicking" { print substr($7, 2) }' "$work/results" | median)
game_main=$(awk '$1 == "game" && $2 == "clicking" { print $10 }' "$work/results" | median)
bare_sw=$(awk '$1 == "bare" && $2 == "clicking" { print $5 }' "$work/results" | median)
bare_main=$(awk '$1 == "bare" && $2 == "clicking" { print $10 }' "$work/results" | median)
awk -v g="$game_cpu" -v b="$bare_cpu" -v s="$game_sw" -v v="$game_vol" -v m="$game_main" -v bs="$bare_sw" -v bm="$bare_main" 'BEGIN {
  printf "while clicking: game %.2f ms/s, bare window %.2f ms/s: %.2fx (at most 4x, goal 3x)\n", g, b, g / b
  printf "switches/s (at most 150): game %.1f (%.1f voluntary), its main thread %.1f; bare window %.1f, its main thread %.1f\n", s, v, m, bs, bm }'
