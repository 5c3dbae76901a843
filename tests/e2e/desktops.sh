#!/usr/bin/env bash
# End-to-end play of the built game on the compositors of the two big desktops as Debian ships
# them, headless: GNOME's (gnome-shell, which is Mutter with the shell's own D-Bus) and Plasma's
# (kwin_wayland), the game forced onto native Wayland or onto xcb through their XWayland.
# desktop_play.py presses the buttons over AT-SPI and asks the compositor itself where it put
# every window. Screenshots stay in the screenshot folder.
#
# Mutter always takes X display :0 or :1 for its XWayland, so everything runs in a mount and
# network namespace of its own (a private /tmp, and with it private X sockets, abstract ones
# included): nothing else on the machine sees those displays. kwin_wayland carries the file
# capability cap_sys_resource, which a sandbox without it in its bounding set refuses to exec: a
# copy of the binary, which has none, runs instead.
# usage: desktops.sh <clickmonger binary> <screenshot dir> <gnome|kwin> <wayland|xcb>
set -uo pipefail

usage="usage: desktops.sh <clickmonger binary> <screenshot dir> <gnome|kwin> <wayland|xcb>"
[ $# -eq 4 ] || { echo "$usage" >&2; exit 2; }
case "$3/$4" in gnome/wayland | gnome/xcb | kwin/wayland | kwin/xcb) ;; *) echo "$usage" >&2; exit 2 ;; esac

if [ -z "${CLICKMONGER_OWN_NAMESPACE:-}" ]; then
  [ "$(id -u)" -eq 0 ] || { echo "FAIL: a private mount and network namespace needs root" >&2; exit 1; }
  mkdir -p "$2"
  exec env CLICKMONGER_OWN_NAMESPACE=1 unshare --mount --net --propagation private \
    "$(realpath "$0")" "$(realpath "$1")" "$(realpath "$2")" "$3" "$4"
fi

game_binary=$1 shots=$2 desktop=$3 platform=$4
here=$(dirname "$(realpath "$0")")
test_start=$SECONDS
. "$here/nap.sh"
step() { echo "[$((SECONDS - test_start))s] $*"; }

# The private /tmp: Mutter insists on a /tmp/.X11-unix that anyone may write to. A clone or a
# build under /tmp would vanish under it: the folders the play needs come back from the real
# /tmp, kept reachable first under this namespace's own /mnt.
mount -t tmpfs tmpfs /mnt && mkdir /mnt/tmp && mount --bind /tmp /mnt/tmp &&
  mount -t tmpfs -o mode=1777 tmpfs /tmp || { echo "FAIL: no private /tmp" >&2; exit 1; }
mkdir -m 1777 /tmp/.X11-unix /tmp/.ICE-unix
for needed in "$here" "$game_binary" "$shots"; do
  [[ $needed == /tmp/* ]] || continue
  top=${needed#/tmp/}
  top=${top%%/*}
  [ -d "/tmp/$top" ] && continue
  mkdir "/tmp/$top" && mount --bind "/mnt/tmp/$top" "/tmp/$top" ||
    { echo "FAIL: $needed cannot be reached in the private /tmp" >&2; exit 1; }
done
work=/tmp/clickmonger-desktop
mkdir -p "$work/runtime" "$work/home" "$work/cwd"
chmod 700 "$work/runtime"
rm -f "$shots"/*.png
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" WAYLAND_DISPLAY=wayland-clickmonger
unset DISPLAY PULSE_SERVER QT_QPA_PLATFORM SESSION_MANAGER

pids=()
compositor_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$compositor_pid" ] && kill "$compositor_pid" 2>/dev/null
  [ -n "$compositor_pid" ] && wait "$compositor_pid" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in compositor game; do
    [ -s "$work/$log.log" ] && { echo "--- $log output" >&2; grep -v '^$' "$work/$log.log" | tail -25 >&2; }
  done
  exit 1
}

for tool in dbus-daemon gdbus unshare; do
  command -v "$tool" >/dev/null || fail "$tool is missing; run tools/install-deps.sh --test"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing; run tools/install-deps.sh --test"

# bus <name> <variable> [dbus-daemon options]: a private bus, its address in the variable.
bus() {
  local name=$1 variable=$2
  shift 2
  dbus-daemon --nofork --nopidfile --print-address=3 "$@" 3>"$work/$name-address" >"$work/$name.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/$name-address" ] && break; sleep 0.1; done
  [ -s "$work/$name-address" ] || fail "the private $name bus did not start"
  export "$variable=$(head -1 "$work/$name-address")"
}
bus session DBUS_SESSION_BUS_ADDRESS --session

start_gnome() {
  command -v gnome-shell >/dev/null || fail "gnome-shell is missing; run tools/install-deps.sh --test"
  # gnome-shell asks the system bus for accounts, logins and the like, and stops without one.
  cat >"$work/system.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:path=$work/system_bus</listen><auth>EXTERNAL</auth>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy></busconfig>
EOF
  bus system DBUS_SYSTEM_BUS_ADDRESS --config-file="$work/system.conf"
  # The shell answers a test's questions (org.gnome.Shell.Eval) and takes its screenshots only in
  # its unsafe mode, which an extension of the test's own switches on.
  local extension="$HOME/.local/share/gnome-shell/extensions/unsafe-mode@clickmonger.tests"
  mkdir -p "$extension" "$HOME/.config/glib-2.0/settings"
  cat >"$extension/metadata.json" <<'EOF'
{"uuid": "unsafe-mode@clickmonger.tests", "name": "Unsafe mode for Clickmonger's tests",
 "description": "Lets the tests read where the windows are", "shell-version": ["43"]}
EOF
  # Without the shell's banner that says so, over the game's windows in the screenshots.
  echo 'function init() { return { enable() { imports.ui.main.messageTray.bannerBlocked = true; global.context.unsafe_mode = true; }, disable() {} }; }' \
    >"$extension/extension.js"
  # Without the animations, a window is whole on screen once the shell has it.
  cat >"$HOME/.config/glib-2.0/settings/keyfile" <<'EOF'
[org/gnome/shell]
enabled-extensions=['unsafe-mode@clickmonger.tests']
[org/gnome/desktop/interface]
enable-animations=false
EOF
  GSETTINGS_BACKEND=keyfile gnome-shell --headless --wayland --virtual-monitor 1280x1024 \
    --wayland-display="$WAYLAND_DISPLAY" >"$work/compositor.log" 2>&1 &
  compositor_pid=$!
  # Up, the start-up over, and out of the overview it shows first.
  local ready=""
  for _ in $(seq 150); do
    kill -0 "$compositor_pid" 2>/dev/null || break
    if gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
      --method org.gnome.Shell.Eval \
      'Main.layoutManager._startingUp ? false : (Main.overview.hide(), !Main.overview.visible)' \
      2>/dev/null | grep -q "(true, 'true')"; then
      ready=1
      break
    fi
    sleep 0.2
  done
  [ -n "$ready" ] || fail "gnome-shell did not come up"
}

start_kwin() {
  command -v kwin_wayland >/dev/null || fail "kwin_wayland is missing; run tools/install-deps.sh --test"
  cp /usr/bin/kwin_wayland "$work/kwin_wayland"
  # Its own scripts' print() reaches its log, where desktop_play.py reads the windows.
  QT_LOGGING_RULES="kwin_scripting=true" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    "$work/kwin_wayland" --virtual --xwayland --width 1280 --height 1024 \
    --socket "$WAYLAND_DISPLAY" >"$work/compositor.log" 2>&1 &
  compositor_pid=$!
  local ready=""
  for _ in $(seq 150); do
    kill -0 "$compositor_pid" 2>/dev/null || break
    gdbus introspect --session --dest org.kde.KWin --object-path /Scripting >/dev/null 2>&1 &&
      { ready=1; break; }
    sleep 0.2
  done
  [ -n "$ready" ] || fail "kwin_wayland did not come up"
}

"start_$desktop"
if [ "$platform" = xcb ]; then
  # Only the compositor's XWayland is on this private /tmp; Mutter also keeps a second display
  # for its own services, after the public one.
  for _ in $(seq 100); do
    display=$(ls /tmp/.X11-unix 2>/dev/null | sort | head -1)
    [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] || fail "no XWayland display came up"
  export DISPLAY=":${display#X}"
  # Mutter lets in only the holders of the cookie it writes in the runtime folder; KWin's
  # XWayland asks for none.
  XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type f -name '.mutter-Xwaylandauth.*' | head -1)
  [ "$desktop" = kwin ] || [ -n "$XAUTHORITY" ] || fail "no XWayland cookie in $XDG_RUNTIME_DIR"
  export XAUTHORITY
fi
step "$desktop headless on $WAYLAND_DISPLAY${DISPLAY:+, XWayland on $DISPLAY}; the game on $platform"

gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null ||
  fail "could not switch accessibility on"

# One click before the first boss (level 99, two clicks short of the next level): the only save,
# thirty stats of 50.
{
  printf '"Clickmonger Game Save 1.0"\r\n'
  printf '498,500,99,"Normal",5,#FALSE#\r\n'
  for _ in $(seq 30); do printf '"50"\r\n'; done
} >"$work/cwd/ClickmongerSaveGame.cmv"

cd "$work/cwd"
QT_QPA_PLATFORM=$platform "$game_binary" >"$work/game.log" 2>&1 &
game_pid=$!
step "started $game_binary (pid $game_pid)"
timeout 150 /usr/bin/python3 "$here/desktop_play.py" "$desktop" "$platform" "$shots" "$work/compositor.log" ||
  fail "the play on $desktop went wrong"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game_pid" 2>/dev/null && fail "the game kept running after the Yes to quit"
wait "$game_pid"
status=$?
game_pid=""
[ $status -eq 0 ] || fail "the game ended with status $status"
grep -v -e '^$' "$work/game.log" | sed 's/^/game: /'
step "PASS in $((SECONDS - test_start))s; screenshots in $shots"
