#!/usr/bin/env bash
# The built game played with the keyboard alone under the screen reader Linux players use, Orca,
# speaking through speech-dispatcher and espeak-ng into the private PulseAudio: from a save one
# click before the first boss through the level-100 interlude, the NIGHTMARE question, a save
# and the quit question. orca_play.py presses real keys and checks, step by step, what Orca said
# (its --debug-file records every SPEECH OUTPUT line) and where the keyboard is.
# usage: orca.sh <clickmonger binary> [screenshot dir] [plays] [orca|keys|held]
# "keys" plays the same without accessibility and without Orca, checking the keyboard's place by
# what Space does; several plays count how often it was lost. "held" holds Space and Return 3 s
# each over the quit question (HELD_SPACES and HELD_RETURNS times, 20 and 10 unless set), which
# must answer nothing.
set -uo pipefail

game_binary=$(realpath "${1:?usage: orca.sh <clickmonger binary> [screenshot dir] [plays] [orca|keys]}")
shots=${2:-$PWD/e2e-orca-screens}
plays=${3:-1}
reader=${4:-orca}
test_start=$SECONDS
deadline=$((60 + plays * 120)) # seconds; CTest gives one play 240
[ "$reader" = held ] && deadline=$((60 + (${HELD_SPACES:-20} + ${HELD_RETURNS:-10}) * 10))
here=$(dirname "$(realpath "$0")")

. "$here/desktop.sh"
. "$here/atspi-bus.sh"
if [ "$reader" = orca ]; then
  # In the AddressSanitizer run, no leak check here: Qt 6.4's AT-SPI bridge copies every key for
  # the reader, and when the reader does not answer in time (Orca is slow to, beside a sanitized
  # game) it drops the copies meant for a window already gone. The game's memory errors are
  # still caught, and its own leaks by every other play.
  [ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
  start_desktop orca orca speech-dispatcher espeak-ng
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing; run tools/install-deps.sh"
  start_accessibility_bus
  # The speech server of the test's own, on its runtime folder's socket, where Orca looks first.
  speech-dispatcher --run-single --timeout 0 >"$work/speechd.log" 2>&1 &
  speechd_pid=$!
  /usr/bin/python3 "$here/orca_private.py" "$work/orca.log" >"$work/orca.out" 2>&1 &
  orca_pid=$!
  trap 'kill "$orca_pid" "$speechd_pid" "$bus_pid" 2>/dev/null; cleanup' EXIT
  # Orca greets when it is ready to listen to the game.
  wait_up_to 30
  until grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null; do
    kill -0 "$orca_pid" 2>/dev/null || { cat "$work/orca.out" >&2; fail "Orca ended"; }
    in_time || { for f in orca.out orca.log speechd.log; do echo "--- $f"; tail -n 5 "$work/$f"; done >&2; fail "Orca did not say it is on within $((30 * patience)) s"; }
    sleep 0.1
  done
  step "D-Bus session with accessibility on, speech-dispatcher and Orca $(orca --version | cut -d' ' -f2)"
else
  start_desktop "orca-$reader"
fi

cd "$work/cwd"
lost=0
for ((play = 1; play <= plays; play++)); do
  check_time
  # One click before the first boss: level 99, two clicks short of the next level.
  {
    printf '"Clickmonger Game Save 1.0"\r\n498,500,99,"Normal",5,#FALSE#\r\n'
    for _ in $(seq 30); do printf '"50"\r\n'; done
  } >ClickmongerSaveGame.cmv
  "$game_binary" >>"$work/game.log" 2>&1 &
  game_pid=$!
  step "play $play: started $game_binary (pid $game_pid)"
  SHOTS="$shots" ORCA_LOG="$work/orca.log" timeout 600 /usr/bin/python3 "$here/orca_play.py" \
    "$reader" "$game_pid" "${HELD_SPACES:-20}" "${HELD_RETURNS:-10}"
  case $? in
    0) ;;
    3) lost=$((lost + 1)) ;;
    *)
      [ -f "$work/orca.log" ] && cp "$work/orca.log" "$shots/orca-debug.log"
      fail "play $play went wrong (Orca's debug output: $shots/orca-debug.log)"
      ;;
  esac
  game_ends "after Return on Yes to the quit question"
  [ "$reader" = held ] && break
done
[ $lost -eq 0 ] || fail "the keyboard lost its place after the NIGHTMARE question in $lost of $plays plays"
if [ "$reader" = held ]; then
  step "PASS: the held keys answered nothing; in $((SECONDS - test_start))s"
else
  step "PASS: $plays plays, the keyboard never lost its place; in $((SECONDS - test_start))s"
fi
