#!/usr/bin/env bash
# Starts clips against a frozen private PulseAudio (kill -STOP) and prints the event loop's
# longest gap. Usage: bench/sound-stall.sh <build dir>   (needs pulseaudio and pactl)
set -eu
build=${1:?usage: $0 <build dir>}
bench="$build/bench/bench_clickmonger"
work=$(mktemp -d)
. "$(dirname "$0")/../tests/e2e/pulse.sh"
start_private_pulse "$work" nullsink
server=$pulse_pid
trap 'kill -CONT $server 2>/dev/null; kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT

# baseline: no clip, no freeze (the machine's own jitter); warm: the audio thread has met the
# server before it freezes; cold: it has not.
for mode in baseline warm cold; do
    QT_QPA_PLATFORM=offscreen "$bench" --stall $server $mode
    kill -CONT $server
done
