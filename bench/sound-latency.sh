#!/usr/bin/env bash
# Click to first audible sample under a private sound server with a null sink, heard at its
# monitor: PCM and layer-3 clips, on an idle stream and replacing a playing clip.
# usage: bench/sound-latency.sh <build dir> [loaded] [pipewire]
#   loaded: two busy loops take both cores
#   pipewire: PipeWire with pipewire-pulse and WirePlumber instead of PulseAudio
set -eu
build=${1:?usage: $0 <build dir> [loaded] [pipewire]}
shift
. "$(dirname "$(realpath "$0")")/words.sh" "$@"
here=$(dirname "$0")
work=$(mktemp -d)
busy="" pulse_pid="" pipewire_pids=""
. "$here/../tests/e2e/pulse.sh"
. "$here/../tests/e2e/pipewire.sh"
trap 'kill $busy $pulse_pid 2>/dev/null; stop_private_pipewire; wait 2>/dev/null; rm -rf "$work"' EXIT
if [ $server = pipewire ]; then
  start_private_pipewire "$work" latency
else
  start_private_pulse "$work" latency
fi
if [ -n "$loaded" ]; then
  for _ in 1 2; do (while :; do :; done) & busy="$busy $!"; done
fi
echo "sound server: $(pactl info | sed -n 's/^Server Name: //p')${loaded:+, both cores busy}"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_clickmonger" --benchmark_filter=ClickToSound
