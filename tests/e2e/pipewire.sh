# Sourced by the scripts that play sound through PipeWire, the sound server of most desktops
# now: a private PipeWire with WirePlumber and pipewire-pulse (which serves the game's
# PulseAudio client) and a null sink, as tests/e2e/pulse.sh does with PulseAudio. WirePlumber
# links streams to sinks and needs a session bus, so a private one comes up first. Nothing of
# the machine's own session is touched: every socket lives in the work folder.

# start_private_pipewire <work dir> <sink name>: exports XDG_RUNTIME_DIR, HOME and
# DBUS_SESSION_BUS_ADDRESS under the work dir, makes the null sink the default and sets
# pipewire_pids; returns non-zero if it did not come up (its logs are then on stderr).
start_private_pipewire() {
  local runtime=$1/runtime pid
  mkdir -p "$runtime"
  chmod 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime HOME=$1 DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/bus
  unset PULSE_SERVER PIPEWIRE_REMOTE
  pipewire_pids=""
  dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" >"$1/dbus.log" 2>&1 &
  pipewire_pids=$!
  for _ in $(seq 50); do [ -S "$runtime/bus" ] && break; sleep 0.1; done
  pipewire >"$1/pipewire.log" 2>&1 &
  pipewire_pids="$pipewire_pids $!"
  for _ in $(seq 50); do [ -S "$runtime/pipewire-0" ] && break; sleep 0.1; done
  wireplumber >"$1/wireplumber.log" 2>&1 &
  pipewire_pids="$pipewire_pids $!"
  pipewire-pulse >"$1/pipewire-pulse.log" 2>&1 &
  pipewire_pids="$pipewire_pids $!"
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  if ! pactl info >/dev/null 2>&1 || ! pactl load-module module-null-sink "sink_name=$2" >/dev/null; then
    tail -n 5 "$1"/dbus.log "$1"/pipewire*.log "$1"/wireplumber.log >&2
    stop_private_pipewire
    return 1
  fi
  # WirePlumber takes the new sink on in a moment; only then can it be the default.
  for _ in $(seq 50); do
    pactl set-default-sink "$2" 2>/dev/null && pactl info | grep -q "^Default Sink: $2\$" && return 0
    sleep 0.1
  done
  echo "start_private_pipewire: the null sink $2 did not become the default" >&2
  stop_private_pipewire
  return 1
}

# stop_private_pipewire: ends what start_private_pipewire started, the bus last.
stop_private_pipewire() {
  local pid
  for pid in $(echo $pipewire_pids | tr ' ' '\n' | tac); do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  pipewire_pids=""
}
