# Sourced by the end-to-end scripts that play the built game: a private Xvfb with the openbox
# window manager and a private PulseAudio, and the helpers that find the game's windows, wait
# for them, click in them, do to them what a window manager or another program does, take
# screenshots and see the game end. The script sets test_start, deadline and
# shots before it calls start_desktop, and game_pid once it starts the game.

. "$(dirname "${BASH_SOURCE[0]}")/nap.sh"
. "$(dirname "${BASH_SOURCE[0]}")/pulse.sh"

step() { echo "[$((SECONDS - test_start))s] $*"; }
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && scrot --overwrite "$shots/failure.png" 2>/dev/null
  if [ -s "$work/game.log" ]; then echo "--- game output" >&2; tail -20 "$work/game.log" >&2; fi
  exit 1
}
# The waits below give up after their seconds times this: twice, for the plays share two cores with
# the builds and with each other; the sanitizer runs, whose builds of the game are slower, set more.
patience=${CLICKMONGER_E2E_PATIENCE:-2}
# wait_up_to <seconds>: starts a wait of a function that has declared give_up; in_time is true
# until it is over. The sums are the shell's own, in microseconds.
wait_up_to() {
  give_up=$((${EPOCHREALTIME/./} + $1 * patience * 1000000))
  gap_ms=20
}
# look_again: the pause between two looks of a wait or a watch, 20 ms at first and twice as long
# each time, up to 0.2 s: a state that comes at once is seen at once, and a long wait starts a
# few processes a second instead of twenty (each look starts one; on a busy machine starting
# processes is most of what the plays cost).
gap_ms=20
look_again() {
  local gap
  printf -v gap '0.%03d' "$gap_ms"
  sleep "$gap"
  gap_ms=$((gap_ms < 100 ? gap_ms * 2 : 200))
}
in_time() { [ "${EPOCHREALTIME/./}" -lt "$give_up" ]; }
check_time() { [ $((SECONDS - test_start)) -lt $deadline ] || fail "the whole test took longer than ${deadline}s"; }

# The screenshots are scrot's, the same pixels as ImageMagick's import: import takes two (JPEG)
# to three (PNG) times its CPU time for the whole screen, and eight times for a part of it (it
# grabs the whole screen and crops).
shot_count=0
shot() {
  shot_count=$((shot_count + 1))
  scrot --overwrite "$shots/$(printf '%02d' $shot_count)-$1.${shot_type:-png}" || fail "no screenshot $1"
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
  for tool in Xvfb openbox xprop xdotool xdpyinfo xwininfo scrot compare pulseaudio pactl "$@"; do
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
  for ((try = 0; try < 100; try++)); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { cat "$work/openbox.log" >&2; fail "openbox did not come up"; }
  step "openbox manages $DISPLAY"

  start_private_pulse "$work" "$sink" || fail "PulseAudio did not come up"
  step "PulseAudio with null sink $sink"
}

# --- finding windows -------------------------------------------------------------------------
# xdo <xdotool arguments>: one xdotool call, and a failed one fails the play with its command.
# xdo_try is the same call for a try whose failure the caller handles. No xdotool call may hang
# the test: one that waits on the window system (mousemove --sync, for one, waits forever for a
# pointer that is already where it is sent) gets 5 s. The others cannot hang, and go without a
# process more: the plays make thousands of calls on a busy machine.
xdo_try() {
  case " $* " in
  *" --sync "*) timeout 5 xdotool "$@" ;;
  *) xdotool "$@" ;;
  esac
}
xdo() { xdo_try "$@" || fail "xdotool $* failed (status $?)"; }

# find_visible <title> [WxH]: sets found to the id of the visible window with exactly this title
# (and size). The splash has no title of its own (its X name is empty): "" finds it by class and
# size. One xdotool finds the windows and their sizes, and no subshell runs it: the waits below
# call this many times a second.
find_visible() {
  local search=(--onlyvisible --name "^$1\$") geometry line id="" width=""
  [ -n "$1" ] || search=(--onlyvisible --class '^clickmonger$')
  found=""
  if [ -z "${2:-}" ]; then
    found=$(xdotool search "${search[@]}" 2>/dev/null) || return 1
    found=${found%%$'\n'*}
    [ -n "$found" ]
    return
  fi
  geometry=$(xdotool search "${search[@]}" getwindowgeometry --shell %@ 2>/dev/null) || return 1
  while read -r line; do
    case $line in
      WINDOW=*) id=${line#WINDOW=} ;;
      WIDTH=*) width=${line#WIDTH=} ;;
      HEIGHT=*) [ "${width}x${line#HEIGHT=}" = "$2" ] && { found=$id; return 0; } ;;
    esac
  done <<<"$geometry"
  return 1
}
# visible_window <title> [WxH]: prints that id
visible_window() { find_visible "$@" && echo "$found"; }

# wait_window <title> <seconds> [WxH]: waits until it is visible and prints its id
wait_window() {
  local give_up found
  wait_up_to "$2"
  while :; do
    check_time
    find_visible "$1" "${3:-}" && { echo "$found"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for \"$1\""
    in_time || break
    look_again
  done
  fail "no window \"$1\" ${3:-} within $(($2 * patience)) s"
}

# wait_gone <window id> <seconds> [what went wrong]
wait_gone() {
  local give_up
  wait_up_to "$2"
  while viewable "$1"; do
    in_time || fail "${3:-window $1 still on screen}: still on screen after $(($2 * patience)) s"
    look_again
  done
}

# wait_until <seconds> <what went wrong> <command...>: waits until the command is true
wait_until() {
  local give_up seconds=$1 what=$2
  shift 2
  wait_up_to "$seconds"
  until "$@"; do
    in_time || fail "$what within $((seconds * patience)) s"
    look_again
  done
}

# comes_within <seconds> <title> [WxH]: watches that long (times the patience) for the window and
# prints its id if it came; for what may or may not follow an action, never for a check
comes_within() {
  local give_up found
  wait_up_to "$1"
  until find_visible "$2" "${3:-}"; do
    in_time || return 1
    look_again
  done
  echo "$found"
}

viewable() { [[ $(xwininfo -id "$1" 2>/dev/null) == *"Map State: IsViewable"* ]]; }

# origin <window id>: sets X and Y to the window's top-left corner on the screen. xdotool's
# getwindowgeometry counts the title bar of a window that the window manager frames twice.
origin() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || fail "window $1 is gone"
  [[ $info =~ "Absolute upper-left X:"\ +(-?[0-9]+) ]] && X=${BASH_REMATCH[1]}
  [[ $info =~ "Absolute upper-left Y:"\ +(-?[0-9]+) ]] && Y=${BASH_REMATCH[1]}
}

# region_of <window id> <x> <y> <w> <h> <file>: a screenshot of part of a window
region_of() {
  origin "$1"
  scrot --overwrite --autoselect "$((X + $2)),$((Y + $3)),$4,$5" "$6" ||
    fail "no screenshot of the part $4x$5+$2+$3 of window $1, at $X,$Y"
}

# differing <picture> <picture>: how many pixels of two screenshots differ by more than 1 % of
# a channel's range (2.55 levels, as the suites' 2): two shots of one unchanged window on this
# server differ in none, while a line of text or a dialog's face changes hundreds.
differing() { compare -metric AE -fuzz 1% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# wait_region <window id> <x> <y> <w> <h> <picture> <-gt|-lt> <pixels> <seconds> <what>: waits
# until that part of the window differs from the picture in more (-gt) or fewer (-lt) pixels
# than given; the last look stays in $work/region.png and its count in changed.
wait_region() {
  local give_up
  wait_up_to "$9"
  while :; do
    region_of "$1" "$2" "$3" "$4" "$5" "$work/region.png"
    changed=$(differing "$6" "$work/region.png")
    [ "${changed:-0}" "$7" "$8" ] 2>/dev/null && return 0
    in_time || fail "${10}: $changed pixels differ after $(($9 * patience)) s"
    look_again
  done
}

# --- clicking in windows -------------------------------------------------------------------
# click_in <window id> <x> <y>: a real click at that pixel of the window. No wait after it: the
# game takes the events of its windows in their order, so a second click in the same window
# meets what the first one left there; what a click brings about, the caller waits for.
click_in() {
  origin "$1"
  xdo mousemove $((X + $2)) $((Y + $3)) click 1
}

# answer_box <key> <name>: waits for the next message box, presses the key on it, waits till
# it goes; <name> names its screenshot
answer_box() {
  local box
  box=$(wait_window Clickmonger 5) || exit 1
  activate "$box" "$2"
  read_box
  shot "$2"
  xdo key "$1"
  wait_gone "$box" 5
}
# read_box: a message box takes Space and Enter only 0.4 s after its text was drawn; the
# player reads it first. The wait paces the keys; the checks after it wait for what they check.
read_box() { sleep 0.6; }

# activate <window id> <for what>: the window manager makes it the active window, which gets the
# keys that follow. Its tries may fail while the window manager is busy: they are tried again
# until the window is active, within the plays' patience.
activate() {
  local active="" give_up
  wait_up_to 2
  while :; do
    xdo_try windowactivate --sync "$1" >/dev/null 2>&1 || xdo_try windowfocus --sync "$1" >/dev/null 2>&1
    active=$(xdotool getactivewindow 2>/dev/null)
    [ "$active" = "$1" ] && return 0
    in_time || fail "the window manager did not activate window $1 for $2 within $((2 * patience)) s (active: $active)"
    sleep 0.1
  done
}

# alt_f4 <window id>: the window manager activates the window, then Alt+F4 asks it to close;
# what it brings about, the caller waits for
alt_f4() {
  activate "$1" Alt+F4
  xdo key alt+F4
}

# keeps_for <seconds> <what went wrong> <command...>: the command stays true for that long (times
# the plays' patience), looked at five times a second or more, or the play fails saying when it
# stopped
keeps_for() {
  local give_up start=$EPOCHREALTIME seconds=$1 what=$2
  shift 2
  wait_up_to "$seconds"
  while in_time; do
    "$@" || fail "$what, $(awk -v now="$EPOCHREALTIME" -v then="$start" 'BEGIN { printf "%.2f", now - then }') s into a watch of $((seconds * patience)) s"
    look_again
  done
}

# refuses_alt_f4 <window id> <name>: Alt+F4 leaves the window on screen and the game running,
# watched for a second (times the patience) after the key: the window manager asks at once, and
# the game answers within milliseconds
refuses_alt_f4() {
  alt_f4 "$1"
  keeps_for 1 "Alt+F4 on the $2 ended the game or closed the window, which only its own buttons may close" \
    running_with "$1"
  shot "$2-after-alt-f4"
}
running_with() { game_running && viewable "$1"; }

# destroyed_comes_back <window id> <title> <WxH> <name>: another program destroys the window;
# the game shows it again in a new window and keeps running. Prints the new id.
destroyed_comes_back() {
  local give_up found
  xdo windowclose "$1"
  wait_up_to 3
  while :; do
    game_running || fail "destroying the $4 ended the game"
    find_visible "$2" "$3" && [ "$found" != "$1" ] && { echo "$found"; return 0; }
    in_time || break
    look_again
  done
  fail "the destroyed $4 did not come back"
}

# not_minimised <window id>: on screen, and the window manager holds it in the normal state
not_minimised() {
  viewable "$1" && [[ $(xprop -id "$1" WM_STATE 2>/dev/null) == *"window state: Normal"* ]]
}

# --- time ------------------------------------------------------------------------------------
# timer_due_after <start> <seconds>: the earliest that a timer of the game, started after <start>
# ($EPOCHREALTIME), may fire: Qt's coarse timers fire up to 5 % early.
timer_due_after() { awk -v t="$1" -v s="$2" 'BEGIN { printf "%.3f", t + s * 0.95 }'; }
# before <time>: it is still earlier than that
before() {
  local us
  to_us "$1"
  [ "${EPOCHREALTIME/./}" -lt "$us" ]
}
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
# ends_within <seconds>: the game ends within that time
ends_within() {
  local give_up
  wait_up_to "$1"
  while game_running && in_time; do look_again; done
  ! game_running
}
# game_ends <when>: the game must end within 5 s, with status 0
game_ends() {
  ends_within 5 || fail "the game kept running $1"
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ $status -eq 0 ] || fail "the game ended with status $status $1"
}
