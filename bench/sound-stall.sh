#!/bin/sh
# Starts clips against a frozen private PulseAudio (kill -STOP) and prints the event loop's
# longest gap. Usage: bench/sound-stall.sh <build dir>   (needs pulseaudio and pactl)
set -eu
build=${1:?usage: $0 <build dir>}
bench="$build/bench/bench_clickmonger"
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"

pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink" 2>/dev/null &
server=$!
trap 'kill -CONT $server 2>/dev/null; kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$runtime"' EXIT
i=0
until pactl info >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -lt 100 ] || { echo "pulseaudio did not start" >&2; exit 1; }
    sleep 0.1
done
pactl set-default-sink nullsink

# baseline: no clip, no freeze (the machine's own jitter); warm: the audio thread has met the
# server before it freezes; cold: it has not.
for mode in baseline warm cold; do
    QT_QPA_PLATFORM=offscreen "$bench" --stall $server $mode
    kill -CONT $server
done
