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
for tool in dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run tools/install-deps.sh" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is missing; run tools/install-deps.sh" >&2; exit 1; }
start_desktop atspi

# The session bus is the test's own; it starts the accessibility bus when the game or the
# reader first asks for it, and the cleanup ends them with it.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
[ -s "$work/bus-address" ] || fail "the D-Bus session did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus-address")
trap 'kill "$bus_pid" 2>/dev/null; cleanup' EXIT
# What a screen reader sets when it starts; Qt's bridge reads it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
  >/dev/null || fail "could not switch accessibility on"
step "D-Bus session with accessibility on"

cd "$work/cwd"
"$game_binary" >"$work/game.log" 2>&1 &
game_pid=$!
step "started $game_binary (pid $game_pid)"

timeout 60 /usr/bin/python3 "$here/atspi_reader.py" || fail "the screen reader's view is wrong"
shot after-reading
game_ends "after Yes to the quit question, pressed over AT-SPI"
step "PASS in $((SECONDS - test_start))s"
