#!/usr/bin/env bash
# A sound server that stops answering (kill -STOP: a hung daemon, a debugger) while the game asks
# for twenty clips a second: the game keeps no more for it than the clip it sent and the next, so
# its memory stays where it was for the whole freeze, and once the server answers again the clips
# are heard and the memory is still where it was.
# usage: frozen-server.sh <longplay binary> <module folder> [frozen seconds]
set -uo pipefail

binary=$(realpath "${1:?usage: frozen-server.sh <longplay binary> <module folder> [frozen seconds]}")
modules=$(realpath "${2:?}")
frozen=${3:-40}
here=$(dirname "$(realpath "$0")")
. "$here/nap.sh"
. "$here/pulse.sh"
for tool in pulseaudio pactl parecord sox; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run tools/install-deps.sh --test" >&2; exit 1; }
done

# Growth the game may show over the freeze and after it, in kB: two clips are at most 1.2 MB, the
# rest is room for the allocator.
most_growth=$((30 * 1024))
work=$(mktemp -d /tmp/clickmonger-frozen.XXXXXX)
pulse_pid="" game_pid="" record_pid=""
cleanup() {
  [ -n "$pulse_pid" ] && kill -CONT "$pulse_pid" 2>/dev/null
  for pid in $record_pid $game_pid $pulse_pid; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
. "$here/sound-play.sh"
# The game's resident memory in kB, the shared memory it writes clips into included.
resident() { awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status" 2>/dev/null; }

start_private_pulse "$work" frozen || fail "pulseaudio did not come up"
# The storm goes on until the script is done with it.
"$binary" "$modules" storm "$work/stop" >"$work/game.log" 2>&1 &
game_pid=$!
for ((try = 0; try < 600; try++)); do
  grep -q '^storm-started' "$work/game.log" && break
  kill -0 "$game_pid" 2>/dev/null || fail "longplay ended before its storm"
  sleep 0.1
done
grep -q '^storm-started' "$work/game.log" || fail "no storm within 60 s"
# Two seconds of storm on a live server: the stream and its pool as they are in play.
sleep 2
before=$(resident)
kill -STOP "$pulse_pid"
step "server frozen under twenty clips a second; the game holds $before kB"
most=$before
frozen_at=$SECONDS
while [ $((SECONDS - frozen_at)) -lt "$frozen" ]; do
  sleep 1
  now=$(resident) || fail "longplay ended during the freeze"
  [ "$now" -gt "$most" ] && most=$now
done
kill -CONT "$pulse_pid"
step "server answers again; the game held at most $most kB while it was frozen"

# The clips are heard again: the storm keeps the sink busy from soon after the server wakes.
parecord --device=frozen.monitor --latency-msec=100 --file-format=wav "$work/after.wav" 2>"$work/parecord.log" &
record_pid=$!
sleep 4
kill -INT "$record_pid"
wait "$record_pid" 2>/dev/null
record_pid=""
# The recorder takes a moment to start: what it recorded must sound from end to end.
recorded=$(sox --i -D "$work/after.wav") || fail "sox cannot read the recording"
heard=$(heard_seconds "$work/after.wav") || fail "sox cannot read the recording"
awk -v h="$heard" -v r="$recorded" 'BEGIN { exit !(h >= 1 && h >= r - 0.5) }' ||
  fail "after the freeze the clips were heard for ${heard:-no} s of the $recorded s recorded"
step "after the freeze, clips heard for $heard s of the $recorded s recorded"
sleep 4
after=$(resident) || fail "longplay ended before the storm did"

touch "$work/stop"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "longplay ended with status $status"
if grep -q '^memory-not-checked' "$work/game.log"; then
  step "memory not checked in a sanitizer build ($before kB, at most $most kB frozen, $after kB after)"
else
  [ $((most - before)) -lt "$most_growth" ] ||
    fail "the game grew by $((most - before)) kB in $frozen s of a frozen server ($before kB to $most kB)"
  [ $((after - before)) -lt "$most_growth" ] ||
    fail "the game held $after kB 8 s after the server came back, $((after - before)) kB more than before"
  step "the game grew by $((most - before)) kB at most while frozen, $((after - before)) kB 8 s after"
fi
step "PASS in $((SECONDS - start))s"
