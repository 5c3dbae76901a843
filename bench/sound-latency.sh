#!/usr/bin/env bash
# Click to first audible sample under a private PulseAudio with a null sink, heard at its
# monitor: PCM and layer-3 clips, on an idle stream and replacing a playing clip.
# usage: bench/sound-latency.sh <build dir> [loaded]   ("loaded": two busy loops take both cores)
set -eu
build=${1:?usage: $0 <build dir> [loaded]}
work=$(mktemp -d)
busy=""
. "$(dirname "$0")/../tests/e2e/pulse.sh"
start_private_pulse "$work" latency
trap 'kill $busy $pulse_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
if [ "${2:-}" = loaded ]; then
    for _ in 1 2; do (while :; do :; done) & busy="$busy $!"; done
fi
QT_QPA_PLATFORM=offscreen "$build/bench/bench_clickmonger" --benchmark_filter=ClickToSound
