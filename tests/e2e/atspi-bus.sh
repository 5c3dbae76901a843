# Sourced by the plays that read the game as a screen reader does. start_accessibility_bus: a
# D-Bus session of the test's own, which starts the accessibility bus and its registry when the
# game or the reader first asks for them, with accessibility switched on as a screen reader
# switches it on; the cleanup ends them with it. Call it after start_desktop.
start_accessibility_bus() {
  local tool
  for tool in dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || fail "$tool is missing; run tools/install-deps.sh"
  done
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
  bus_pid=$!
  for _ in $(seq 50); do [ -s "$work/bus-address" ] && break; sleep 0.1; done
  [ -s "$work/bus-address" ] || fail "the D-Bus session did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
  trap 'kill "$bus_pid" 2>/dev/null; cleanup' EXIT
  # What a screen reader sets when it starts; Qt's bridge reads it.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
    >/dev/null || fail "could not switch accessibility on"
}
