#!/usr/bin/env bash
# Long play of the real sound path under a private sound server (PulseAudio, or PipeWire with
# pipewire-pulse and WirePlumber): every clip of the bank, thousands of clips at the fastest
# pace and more at ten a second, a restart of the sound server, then a last fanfare with both
# cores busy. Checks that the game never has more than one stream at the server, that its memory
# stays flat, that the last clip is heard whole on the new server and its stream is not corked
# before it has played out, and that the idle game then makes no wake-ups.
# usage: longplay.sh <longplay binary> <module folder> [fast] [paced] [pulseaudio|pipewire]
set -uo pipefail

binary=$(realpath "${1:?usage: longplay.sh <longplay binary> <module folder> [fast] [paced] [pulseaudio|pipewire]}")
modules=$(realpath "${2:?}")
fast=${3:-5000}
paced=${4:-1000}
server=${5:-pulseaudio}
here=$(dirname "$(realpath "$0")")
. "$here/nap.sh"
. "$here/pulse.sh"
. "$here/pipewire.sh"

tools=(pactl parecord sox)
case $server in
  pulseaudio) tools+=(pulseaudio) ;;
  pipewire) tools+=(pipewire pipewire-pulse wireplumber dbus-daemon) ;;
  *) echo "FAIL: unknown sound server $server" >&2; exit 2 ;;
esac
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; run tools/install-deps.sh --test" >&2; exit 1; }
done

work=$(mktemp -d /tmp/clickmonger-longplay.XXXXXX)
pulse_pid="" pipewire_pids="" game_pid="" watch_pid="" record_pid="" busy_pids=""
stop_server() {
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null; wait "$pulse_pid" 2>/dev/null; fi
  pulse_pid=""
  stop_private_pipewire
}
# start_server [arguments of PulseAudio's null sink]
start_server() {
  if [ "$server" = pipewire ]; then start_private_pipewire "$work" longplay; else start_private_pulse "$work" longplay "$@"; fi
}
cleanup() {
  for pid in $busy_pids $record_pid $watch_pid $game_pid; do kill "$pid" 2>/dev/null; done
  stop_server
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
. "$here/sound-play.sh"

start_server || fail "$server did not come up"

# Counts the game's streams at the server all through the run, from the server's notices of
# streams made and gone (one pactl while a server runs, not one a tenth of a second), seeded with
# the streams there when the notices start; the largest count is kept.
watch_streams() {
  local most=0 line id events subscriber=""
  local -A live
  trap 'kill $subscriber 2>/dev/null; exit 0' TERM
  while :; do
    live=()
    exec {events}< <(exec pactl subscribe 2>/dev/null)
    subscriber=$!
    while read -r id _; do live[$id]=1; done < <(exec pactl list short sink-inputs 2>/dev/null)
    line=""
    while :; do
      case $line in
        "Event 'new' on sink-input #"*) live[${line##*#}]=1 ;;
        "Event 'remove' on sink-input #"*) unset "live[${line##*#}]" ;;
      esac
      [ ${#live[@]} -gt $most ] && { most=${#live[@]}; echo "$most" >"$work/most-streams"; }
      read -r -u "$events" line || break
    done
    # The server went away (the restart below): wait for the next one.
    exec {events}<&-
    sleep 0.1
  done
}
watch_streams &
watch_pid=$!

"$binary" "$modules" "$fast" "$paced" "$work/recorder-ready" >"$work/game.log" 2>&1 &
game_pid=$!
step "$server: every clip of the bank, then $fast clips at the fastest pace and $paced at ten a second"

# wait_for_line <line start> <seconds>
wait_for_line() {
  local try log
  for ((try = 0; try < $2 * 10; try++)); do
    log=$'\n'$(<"$work/game.log")
    [[ $log == *$'\n'"$1"* ]] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "longplay ended early"
    sleep 0.1
  done
  fail "no \"$1\" within $2 s"
}

wait_for_line waiting-for-recorder $((fast / 200 + paced / 5 + 60))
# The sound server goes away and a new one comes up: the game's next clip must find it.
# The last clip is recorded from the sink's monitor, which hands the recorder each block as the
# sink mixes it, ahead of when it is heard. A PulseAudio sink rewinds over what it has mixed ahead
# when a stream starts, so that the stream sounds at once, and mixes that stretch anew with the
# clip's start in it; the recorder keeps the first version and drops the new one, up to the
# sink's latency of the clip's start that a listener hears. So the new server's sink does not
# rewind (PipeWire never does), and the recording holds what a listener hears.
stop_server
start_server norewinds=1 || fail "$server did not come up again"
step "sound server restarted"
# A recorder that asks for a short latency would hold the sink to it; this one lets the sink run
# as far ahead as the game's stream allows, as it does when nothing else plays.
parecord --device=longplay.monitor --latency-msec=250 --file-format=wav "$work/last.wav" 2>"$work/parecord.log" &
record_pid=$!
# The last clip plays while two busy loops at normal priority take both cores.
for _ in 1 2; do (while :; do :; done) & busy_pids="$busy_pids $!"; done
for ((try = 0; try < 100; try++)); do [ "$(stat -c %s "$work/last.wav" 2>/dev/null || echo 0)" -gt 4096 ] && break; sleep 0.1; done
touch "$work/recorder-ready"
wait_for_line last-clip-started 30
clip_start=$(awk '/^last-clip-started/ {print $2}' "$work/game.log")
step "$(grep -h '^clips-taken' "$work/game.log"); last clip with both cores busy"
# The stream must stay uncorked until the clip has been heard to its end: a server that mixes
# ahead still holds the end of the clip when it reports the buffer empty, and a cork then would
# take it back unheard (the recording below cannot tell: its sink does not rewind, and the monitor
# hears every block at mixing time).
corked_after=""
# Times in microseconds: the sums need no process.
to_us "$clip_start"
clip_start_us=$us
corked() { [[ $(pactl list sink-inputs 2>/dev/null) == *"Corked: $1"* ]]; }
for ((try = 0; try < 40; try++)); do corked no && break; sleep 0.05; done
while [ $((${EPOCHREALTIME/./} - clip_start_us)) -lt 9000000 ]; do
  if corked yes; then
    since=$(((${EPOCHREALTIME/./} - clip_start_us + 5000) / 10000)) # in hundredths, rounded
    corked_after=$(printf '%d.%02d' $((since / 100)) $((since % 100)))
    break
  fi
  sleep 0.05
done
[ -n "$corked_after" ] || fail "the stream was not corked within 9 s of the last clip's start"
awk -v c="$corked_after" 'BEGIN { exit !(c >= 6.49) }' ||
  fail "the stream was corked ${corked_after} s after the last clip (146, 6.49 s) started"
step "the stream was corked ${corked_after} s after the last clip started"
# The fanfare lasts 6.49 s; the game idles from 12 s after its start on.
sleep "$(awk -v now="$EPOCHREALTIME" -v then="$clip_start" 'BEGIN { d = 9.5 - (now - then); print (d > 0 ? d : 0) }')"
kill $busy_pids 2>/dev/null
busy_pids=""
kill -INT "$record_pid"
wait "$record_pid" 2>/dev/null
record_pid=""
# Nothing else talks to the server while the game sits idle.
kill "$watch_pid" 2>/dev/null
wait "$watch_pid" 2>/dev/null
watch_pid=""
step "last clip recorded; the game now sits idle for 20 s"

wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "longplay ended with status $status"

most=$(cat "$work/most-streams" 2>/dev/null || echo 0)
[ "$most" -le 1 ] || fail "the game had $most streams at the server at once"
step "at most $most stream at the server"

rss_1000=$(awk '/^rss-at-1000/ {print $2}' "$work/game.log")
rss_last=$(awk '/^rss-at-last/ {print $2}' "$work/game.log")
[ -n "$rss_1000" ] && [ -n "$rss_last" ] || fail "no memory figures"
growth=$((rss_last - rss_1000))
if grep -q '^memory-not-checked' "$work/game.log"; then
  step "resident memory not checked in a sanitizer build (${rss_1000} kB, then ${rss_last} kB)"
else
  [ "$growth" -lt 1024 ] || fail "resident memory grew by $growth kB between the 1000th and the last clip"
  step "resident memory ${rss_1000} kB at the 1000th clip, ${rss_last} kB at the last (+${growth} kB)"
fi

heard=$(heard_seconds "$work/last.wav") || fail "sox cannot read the recording"
awk -v h="$heard" 'BEGIN { exit !(h >= 6.44 && h <= 6.54) }' ||
  fail "the last clip (146, 6.49 s) was heard for ${heard:-no} s with both cores busy"
step "the last clip was heard for $heard s"
idle=$(grep -h '^idle-seconds-with-wake-ups' "$work/game.log")
waking=$(echo "$idle" | awk '{print $2}')
[ -n "$waking" ] && [ "$waking" -le 2 ] || fail "the idle game's audio threads woke up in ${waking:-unknown} of 20 seconds: $idle"
step "idle: audio threads woke up in $waking of 20 seconds (${idle#* * * * })"
step "PASS in $((SECONDS - start))s"
