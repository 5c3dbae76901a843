# Sourced by the end-to-end scripts: a private PulseAudio with a null sink, so what the game
# plays can be counted and recorded without touching the machine's own sound.
# start_private_pulse <work dir> <sink name> [sink arguments]: exports XDG_RUNTIME_DIR and HOME
# under the work dir, makes the null sink the default and sets pulse_pid; returns non-zero if it did
# not come up. The sink arguments go to module-null-sink as they are (norewinds=1, say).
start_private_pulse() {
  mkdir -p "$1/runtime"
  chmod 700 "$1/runtime"
  export XDG_RUNTIME_DIR="$1/runtime" HOME="$1"
  unset PULSE_SERVER
  # As root PulseAudio warns that it is meant for --system, but a private per-user daemon works.
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --load="module-null-sink sink_name=$2${3:+ $3}" >"$1/pulse.log" 2>&1 &
  pulse_pid=$!
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info >/dev/null 2>&1 || { cat "$1/pulse.log" >&2; return 1; }
  pactl set-default-sink "$2"
}

# heard_seconds <wav>: how long the recording sounds, from its first to its last sample above
# -60 dBFS (the null sink records digital silence between clips).
heard_seconds() {
  local trimmed="${1%.wav}-trimmed.wav"
  sox "$1" "$trimmed" silence 1 0.0005 0.1% reverse silence 1 0.0005 0.1% reverse || return 1
  sox "$trimmed" -n stat 2>&1 | awk -F: '/Length \(seconds\)/ {gsub(/ /, "", $2); print $2}'
}
