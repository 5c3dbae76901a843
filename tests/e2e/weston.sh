# Sourced by the scripts that run the game or its window suites on Wayland: a private headless
# Weston (its own XDG_RUNTIME_DIR and socket, optionally with XWayland) whose debug protocol
# lets any client read its scene graph (where every window is) and take screenshots.

. "$(dirname "${BASH_SOURCE[0]}")/nap.sh"
weston_pid=""

# start_weston <work dir> [weston options...]: exports XDG_RUNTIME_DIR (under the work dir) and
# WAYLAND_DISPLAY, sets weston_pid, and with --xwayland also DISPLAY; returns non-zero if Weston
# did not come up. --debug lets the scene graph and the screenshooter be read by any client;
# --idle-time=0 keeps the screen from locking in a long run.
start_weston() {
  local dir=$1 tool
  shift
  for tool in weston weston-debug; do
    command -v "$tool" >/dev/null || { echo "$tool is missing; run tools/install-deps.sh --test" >&2; return 1; }
  done
  mkdir -p "$dir/runtime"
  chmod 700 "$dir/runtime"
  export XDG_RUNTIME_DIR="$dir/runtime" WAYLAND_DISPLAY=wayland-clickmonger
  weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --no-config \
    --idle-time=0 --debug --socket="$WAYLAND_DISPLAY" --log="$dir/weston.log" "$@" \
    >"$dir/weston.out" 2>&1 &
  weston_pid=$!
  local ready=""
  for _ in $(seq 100); do
    # The shell's panel is the last thing Weston starts.
    timeout 5 weston-debug scene-graph 2>/dev/null | grep -q 'panel for output' && { ready=1; break; }
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$ready" ] || { cat "$dir/weston.log" >&2; return 1; }
  if [[ " $* " == *" --xwayland "* ]]; then
    local display
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$dir/weston.log" | tail -1)
    [ -n "$display" ] || { cat "$dir/weston.log" >&2; return 1; }
    export DISPLAY=$display
  fi
}

stop_weston() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  . "$(dirname "${BASH_SOURCE[0]}")/nap.sh"
weston_pid=""
}
