# Sourced by the end-to-end scripts that play the built game: a private Xvfb with the openbox
# window manager and a private PulseAudio, and the helpers that find the game's windows, wait
# for them, click in them, do to them what a window manager or another program does, take
# screenshots and see the game end. The script sets test_start, deadline and
# shots before it calls start_desktop, and game_pid once it starts the game.

. "$(dirname "${BASH_SOURCE[0]}")/pulse.sh"

step() { echo "[$((SECONDS - test_start))s] $*"; }
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$shots/failure.png" 2>/dev/null
  if [ -s "$work/game.log" ]; then echo "--- game output" >&2; tail -20 "$work/game.log" >&2; fi
  exit 1
}
# The plays wait in short steps thousands of times: a sleep without a process of its own.
exec {nap_fd}<> <(:)
sleep() { read -rt "$1" -u "$nap_fd" || :; }
check_time() { [ $((SECONDS - test_start)) -lt $deadline ] || fail "the whole test took longer than ${deadline}s"; }

shot_count=0
shot() {
  shot_count=$((shot_count + 1))
  import -window root "$shots/$(printf '%02d' $shot_count)-$1.${shot_type:-png}" || fail "no screenshot $1"
}

xvfb_pid="" wm_pid="" pulse_pid="" record_pid="" game_pid=""
cleanup() {
  for pid in $game_pid $record_pid $pulse_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}

# start_desktop <sink name> [more tools]: the work folder (with cwd/ for the game), the display,
# the window manager and the sound server, all private to the test and gone when it exits.
start_desktop() {
  local sink=$1 tool
  shift
  for tool in Xvfb openbox xprop xdotool xdpyinfo xwininfo import compare pulseaudio pactl "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run tools/install-deps.sh" >&2; exit 1; }
  done

  work=$(mktemp -d /tmp/clickmonger-e2e.XXXXXX)
  mkdir -p "$shots" "$work/cwd" "$work/runtime"
  chmod 700 "$work/runtime"
  rm -f "$shots"/*.png "$shots"/*.jpg
  # Everything the test starts lives in here, the sound server's cookie and sockets included.
  export XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
  unset PULSE_SERVER
  trap cleanup EXIT

  # Xvfb picks a free display number itself and reports it: no race with other servers that
  # start at the same moment, as a loop over lock files would have.
  # -noreset: the server must not reset when its first client (xdpyinfo below) leaves, or the
  # window manager's connection can fall into the reset.
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display=""
  read -r -t 10 display <"$work/display"
  [ -n "$display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  export DISPLAY=":$display"
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
  step "Xvfb on $DISPLAY"

  # A real window manager: its Alt+F4 asks the focused window to close, and it decides which
  # window has the keyboard, as on a player's desktop.
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { cat "$work/openbox.log" >&2; fail "openbox did not come up"; }
  step "openbox manages $DISPLAY"

  start_private_pulse "$work" "$sink" || fail "PulseAudio did not come up"
  step "PulseAudio with null sink $sink"
}

# --- finding windows -------------------------------------------------------------------------
# No xdotool call may hang the test: one that waits on the window system (mousemove --sync, for
# one, waits forever for a pointer that is already where it is sent) gets 5 s. The others cannot
# hang, and go without a process more: the plays make thousands of calls on a busy machine.
xdo() {
  case " $* " in
  *" --sync "*) timeout 5 xdotool "$@" ;;
  *) xdotool "$@" ;;
  esac
}

# visible_window <title> [WxH]: the id of the visible window with exactly this title (and size).
# The splash has no title of its own (its X name is empty): "" finds it by class and size.
visible_window() {
  local id ids
  if [ -n "$1" ]; then
    ids=$(xdo search --onlyvisible --name "^$1\$" 2>/dev/null)
  else
    ids=$(xdo search --onlyvisible --class '^clickmonger$' 2>/dev/null)
  fi
  for id in $ids; do
    if [ -n "${2:-}" ]; then
      eval "$(xdo getwindowgeometry --shell "$id")"
      [ "${WIDTH}x${HEIGHT}" = "$2" ] || continue
    fi
    echo "$id"
    return 0
  done
  return 1
}

# wait_window <title> <seconds> [WxH]: waits until it is visible and prints its id
wait_window() {
  local tries=$(($2 * 20)) id
  for _ in $(seq $tries); do
    check_time
    id=$(visible_window "$1" "${3:-}") && { echo "$id"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for \"$1\""
    sleep 0.05
  done
  fail "no window \"$1\" ${3:-} within $2 s"
}

# wait_gone <window id> <seconds>
wait_gone() {
  for _ in $(seq $(($2 * 20))); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.05
  done
  fail "window $1 still on screen after $2 s"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# origin <window id>: sets X and Y to the window's top-left corner on the screen. xdotool's
# getwindowgeometry counts the title bar of a window that the window manager frames twice.
origin() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || fail "window $1 is gone"
  X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
}

# region_of <window id> <x> <y> <w> <h> <file>: a screenshot of part of a window
region_of() {
  origin "$1"
  import -window root -crop "$4x$5+$((X + $2))+$((Y + $3))" +repage "$6"
}

# --- clicking in windows -------------------------------------------------------------------
# click_in <window id> <x> <y>: a real click at that pixel of the window
click_in() {
  origin "$1"
  xdo mousemove $((X + $2)) $((Y + $3)) click 1
  sleep 0.15
}

# answer_box <key> <name>: waits for the next message box, presses the key on it, waits till
# it goes; <name> names its screenshot
answer_box() {
  local box
  box=$(wait_window Clickmonger 5) || exit 1
  xdo windowfocus --sync "$box" 2>/dev/null
  sleep 0.2
  shot "$2"
  xdo key "$1"
  wait_gone "$box" 5
}

# activate <window id> <for what>: the window manager makes it the active window, which gets the
# keys that follow
activate() {
  local active=""
  for _ in $(seq 20); do
    xdo windowactivate --sync "$1" >/dev/null 2>&1 || xdo windowfocus --sync "$1" >/dev/null 2>&1
    active=$(xdo getactivewindow 2>/dev/null)
    [ "$active" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window manager did not activate window $1 for $2 (active: $active)"
}

# alt_f4 <window id>: the window manager activates the window, then Alt+F4 asks it to close
alt_f4() {
  activate "$1" Alt+F4
  xdo key alt+F4
  sleep 0.5
}

# refuses_alt_f4 <window id> <name>: Alt+F4 leaves the window on screen and the game running
refuses_alt_f4() {
  alt_f4 "$1"
  game_running || fail "Alt+F4 on the $2 ended the game"
  viewable "$1" || fail "Alt+F4 closed the $2, which only its own buttons may close"
  shot "$2-after-alt-f4"
}

# destroyed_comes_back <window id> <title> <WxH> <name>: another program destroys the window;
# the game shows it again in a new window and keeps running. Prints the new id.
destroyed_comes_back() {
  local id
  xdo windowclose "$1" || fail "could not destroy the $4"
  for _ in $(seq 60); do
    game_running || fail "destroying the $4 ended the game"
    id=$(visible_window "$2" "$3") && [ "$id" != "$1" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "the destroyed $4 did not come back"
}

# not_minimised <window id>: on screen, and the window manager holds it in the normal state
not_minimised() {
  viewable "$1" && xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}

# --- time ------------------------------------------------------------------------------------
# timer_due_after <start> <seconds>: the earliest that a timer of the game, started after <start>
# ($EPOCHREALTIME), may fire: Qt's coarse timers fire up to 5 % early.
timer_due_after() { awk -v t="$1" -v s="$2" 'BEGIN { printf "%.3f", t + s * 0.95 }'; }
# before <time>: it is still earlier than that
before() { awk -v now="$EPOCHREALTIME" -v t="$1" 'BEGIN { exit !(now < t) }'; }
# gone_before <window id> <time>: the window is seen off the screen while it is still before then
gone_before() {
  while viewable "$1"; do
    before "$2" || return 1
    sleep 0.05
  done
  before "$2"
}

# --- the game's end --------------------------------------------------------------------------
game_running() { kill -0 "$game_pid" 2>/dev/null; }
# game_ends <when>: the game must end within 5 s, with status 0
game_ends() {
  for _ in $(seq 100); do game_running || break; sleep 0.05; done
  game_running && fail "the game kept running $1"
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ $status -eq 0 ] || fail "the game ended with status $status $1"
}
