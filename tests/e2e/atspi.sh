#!/usr/bin/env bash
# The built game read over the desktop's real accessibility bus, as a screen reader reads it:
# a private Xvfb with openbox and PulseAudio, a private D-Bus session with the AT-SPI bus and
# registry it starts on demand, accessibility switched on as a screen reader does, and
# atspi_reader.py pressing and reading the game's controls through AT-SPI.
# usage: atspi.sh <clickmonger binary> [screenshot dir]
set -uo pipefail

game_binary=$(realpath "${1:?usage: atspi.sh <clickmonger binary> [screenshot dir]}")
shots=${2:-$PWD/e2e-atspi-screens}
test_start=$SECONDS
deadline=110 # seconds; CTest kills the test at 120
here=$(dirname "$(realpath "$0")")

. "$here/desktop.sh"
. "$here/atspi-bus.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is missing; run tools/install-deps.sh" >&2; exit 1; }
start_desktop atspi
start_accessibility_bus
step "D-Bus session with accessibility on"

cd "$work/cwd"
"$game_binary" >"$work/game.log" 2>&1 &
game_pid=$!
step "started $game_binary (pid $game_pid)"

timeout 60 /usr/bin/python3 "$here/atspi_reader.py" || fail "the screen reader's view is wrong"
shot after-reading
game_ends "after Yes to the quit question, pressed over AT-SPI"
step "PASS in $((SECONDS - test_start))s"
