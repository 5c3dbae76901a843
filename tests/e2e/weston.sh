# Sourced by the scripts that run the game or its window suites on Wayland: a private headless
# Weston (its own XDG_RUNTIME_DIR and socket, optionally with XWayland), what it shows of the
# windows (the scene graph of its debug protocol: title, place and size of every window on
# screen, top first) and screenshots through its screenshooter.

weston_pid=""

# start_weston <work dir> [weston options...]: exports XDG_RUNTIME_DIR (under the work dir) and
# WAYLAND_DISPLAY, sets weston_pid, and with --xwayland also DISPLAY; returns non-zero if Weston
# did not come up. --debug lets the scene graph and the screenshooter be read by any client;
# --idle-time=0 keeps the screen from locking in a long run.
start_weston() {
  local dir=$1 tool
  shift
  for tool in weston weston-debug weston-screenshooter; do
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
    weston_windows_all 2>/dev/null | grep -q '^panel' && { ready=1; break; }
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
  weston_pid=""
}

# weston_windows_all: one line per view of the scene graph, top first:
# "<kind> <x> <y> <width> <height> <layer> <title>", kind "window" for an application's
# toplevel (native or XWayland), "panel" and "background" for the shell's own.
weston_windows_all() {
  timeout 5 weston-debug scene-graph 2>/dev/null | awk '
    /^Layer / { layer = $2 }
    /^\tView / {
      kind = ""; title = ""
      if ($0 ~ /top-level window/) {
        kind = "window"
        title = $0
        sub(/.*top-level window \047/, "", title)
        sub(/\047( of [^,]*)?, 0x[0-9a-f]+\):$/, "", title)
      } else if ($0 ~ /panel for output/) kind = "panel"
      else if ($0 ~ /background for output/) kind = "background"
    }
    /^\t\tposition:/ && kind != "" {
      gsub(/[(),]/, " ")
      printf "%s %d %d %d %d %s %s\n", kind, $2, $3, $5 - $2, $6 - $3, layer, title
      kind = ""
    }'
}

# weston_windows: the applications' windows on screen, "<x> <y> <width> <height> <title>".
# Minimised windows lie in a layer of their own that is not drawn, and are left out.
weston_windows() {
  weston_windows_all | awk '$1 == "window" && !seen[$0]++ { $1 = ""; $6 = ""; sub(/^ /, ""); sub(/  /, " "); print }'
}

# weston_shot <file>: a screenshot of the whole screen as Weston draws it
weston_shot() {
  local dir
  dir=$(mktemp -d) || return 1
  (cd "$dir" && timeout 10 weston-screenshooter >/dev/null 2>&1)
  local made=("$dir"/*.png)
  [ -f "${made[0]}" ] && mv "${made[0]}" "$1"
  rm -rf "$dir"
  [ -f "$1" ]
}
