#!/usr/bin/env bash
# End-to-end play of the built game on a private headless Weston with XWayland beside it: as a
# player starts it (no platform named: it must come up on the platform the game prefers with this
# Qt, the last argument), or forced to wayland or to xcb (through XWayland). wayland_play.py
# presses the game's buttons over the AT-SPI bus, has the desktop minimise and close windows
# through the desktop-actions plugin, and reads where Weston puts every window. Screenshots stay in the screenshot folder.
# usage: wayland.sh <clickmonger binary> <desktop-actions plugin folder> [screenshot dir] [default|wayland|xcb] [preferred]
set -uo pipefail

game_binary=$(realpath "${1:?usage: wayland.sh <clickmonger binary> <plugin folder> [screenshot dir] [default|wayland|xcb] [preferred]}")
plugins=$(realpath "${2:?the folder that holds generic/libdesktop_actions.so}")
shots=${3:-$PWD/e2e-wayland-screens}
platform=${4:-default}
preferred=${5:-wayland}
test_start=$SECONDS
here=$(dirname "$(realpath "$0")")

step() { echo "[$((SECONDS - test_start))s] $*"; }
fail() {
  echo "FAIL: $*" >&2
  # A game that died under the play: how, and its report from the top (an assertion's line or a
  # sanitizer's report names the thread and the frames that aborted), not only its last lines.
  if [ -n "${game_pid:-}" ] && ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    local status=$?
    game_pid=""
    echo "the game had ended with status $status$([ $status -gt 128 ] && echo " (signal $((status - 128)))")" >&2
  fi
  if [ -s "$work/game.log" ]; then
    echo "--- game output" >&2
    local crash='Assertion .* failed\|^==[0-9]*==ERROR\|runtime error:\|^Segmentation fault'
    if grep -q "$crash" "$work/game.log"; then
      sed -n "/$crash/,\$p" "$work/game.log" >&2
    else
      tail -20 "$work/game.log" >&2
    fi
  fi
  exit 1
}

. "$here/weston.sh"
for tool in dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run tools/install-deps.sh --test" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is missing; run tools/install-deps.sh --test" >&2; exit 1; }

work=$(mktemp -d /tmp/clickmonger-wayland.XXXXXX)
mkdir -p "$shots" "$work/cwd"
rm -f "$shots"/*.png
game_pid="" bus_pid=""
cleanup() {
  for pid in $game_pid $bus_pid; do kill "$pid" 2>/dev/null; done
  stop_weston
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work"
unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER

start_weston "$work" --xwayland || fail "Weston did not come up"
step "headless Weston on $WAYLAND_DISPLAY${DISPLAY:+, XWayland on $DISPLAY}; the game on $platform"

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
[ -s "$work/bus-address" ] || fail "the D-Bus session did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus-address")
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
  >/dev/null || fail "could not switch accessibility on"

# save <click count> <clicks to level> <level> <difficulty>: the only save, thirty stats of 50.
save() {
  {
    printf '"Clickmonger Game Save 1.0"\r\n'
    printf '%s,%s,%s,"%s",5,#FALSE#\r\n' "$@"
    for _ in $(seq 30); do printf '"50"\r\n'; done
  } >"$work/cwd/ClickmongerSaveGame.cmv"
}

export CLICKMONGER_DESKTOP_ACTIONS="$work/desktop-actions"
cd "$work/cwd"
unset QT_QPA_PLATFORM
[ "$platform" = default ] || export QT_QPA_PLATFORM=$platform
# Both are there, and nothing is forced: the game takes the platform it prefers.
expected=$platform
[ "$platform" = default ] && expected=$preferred

# play <how the game ends> [death]: the game started as a player starts it, wayland_play.py's
# play, and the end of the game with status 0.
play() {
  local ending=$1
  shift
  QT_PLUGIN_PATH="$plugins" \
    QT_QPA_GENERIC_PLUGINS="desktop-actions:$CLICKMONGER_DESKTOP_ACTIONS" \
    "$game_binary" >>"$work/game.log" 2>&1 &
  game_pid=$!
  step "started $game_binary (pid $game_pid)"
  timeout 100 /usr/bin/python3 "$here/wayland_play.py" "$expected" "$shots" "$@" ||
    fail "the play on Weston went wrong"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game kept running after $ending"
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ $status -eq 0 ] || fail "the game ended with status $status after $ending"
  step "the game ended with status 0 after $ending"
}

# One click before the first boss (level 99, two clicks short of the next level).
save 498 500 99 Normal
play "the compositor closed its main window"
# Then the end of the road: level 200, one click short of the death.
save 1 2 200 Impossible
play "the OK after the death" death
# Qt says what it could not do on this platform; nothing else belongs in the output.
grep -v -e '^$' "$work/game.log" | sed 's/^/game: /'
step "PASS in $((SECONDS - test_start))s; screenshots in $shots"
