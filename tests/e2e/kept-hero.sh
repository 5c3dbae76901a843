#!/usr/bin/env bash
# The hero and the settings across starts of the built game, under a private Xvfb, openbox and
# PulseAudio: 15 clicks and the quit question's Yes, and the next start continues that hero with
# no save file made; M switches the sound off (no stream at all, silence at the null sink), a
# restart keeps it off, M again brings it back; SIGTERM keeps the clicks since the last level-up.
# The menu on a right-click and on Shift+F10 is photographed. usage: kept-hero.sh <clickmonger binary> [screenshot dir]
set -uo pipefail

game_binary=$(realpath "${1:?usage: kept-hero.sh <clickmonger binary> [screenshot dir]}")
shots=${2:-$PWD/e2e-kept-hero-screens}
test_start=$SECONDS
deadline=290 # seconds; CTest kills the test at 300

. "$(dirname "$(realpath "$0")")/desktop.sh"
start_desktop e2e parecord sox

kept="$work/.local/state/clickmonger/hero.cmv"

# start_game <name>: the game in the empty working folder, past the splash; sets main
start_game() {
  cd "$work/cwd" || fail "no working folder"
  "$game_binary" >>"$work/game.log" 2>&1 &
  game_pid=$!
  local splash
  splash=$(wait_window "" 15 395x480) || exit 1
  click_in "$splash" 188 244 # the orb cuts the splash short
  main=$(wait_window 'Clickmonger!' 5 640x480) || exit 1
  wait_gone "$splash" 2
  shot "$1"
}

# click_here <times>: clicks on the big button, a question that comes answered No and OK
click_here() {
  local question
  for _ in $(seq "$1"); do
    click_in "$main" 324 188
    if question=$(visible_window Messages 638x272); then
      click_in "$question" 204 208
      click_in "$question" 316 208
      wait_gone "$question" 3
    fi
  done
}

# quit_yes: the quit word, then Yes; the game ends
quit_yes() {
  local quit
  click_in "$main" 496 20
  quit=$(wait_window Messages 3 638x272) || exit 1
  click_in "$quit" 428 208
  game_ends "after the quit question's Yes"
}

# The kept hero's click count: the first field of its second line, as in a save.
kept_clicks() { sed -n 2p "$kept" 2>/dev/null | cut -d, -f1 | tr -d '\r '; }
game_streams() { pactl list sink-inputs 2>/dev/null | grep -c 'application.name = "Clickmonger"'; }
# silent_clicks <times> <name>: the clicks put nothing out at the null sink
silent_clicks() {
  parecord --device=e2e.monitor --file-format=wav "$work/$2.wav" 2>/dev/null &
  record_pid=$!
  sleep 0.5
  click_here "$1"
  sleep 0.8
  kill "$record_pid"
  wait "$record_pid" 2>/dev/null
  record_pid=""
  local peak
  peak=$(sox "$work/$2.wav" -n stat 2>&1 | awk -F: '/Maximum amplitude/ {gsub(/ /, "", $2); print $2}')
  [ -n "$peak" ] || fail "no recording of $2"
  awk -v p="$peak" 'BEGIN { exit !(p == 0) }' || fail "$2: the sink heard a peak of $peak"
  [ "$(game_streams)" -eq 0 ] || fail "$2: the game has a stream open with the sound off"
  step "$2: $1 clicks, silence (peak $peak), no stream"
}

# --- the hero kept through the quit question's Yes --------------------------------------------
start_game first-start
click_here 15
quit_yes
[ "$(kept_clicks)" = 15 ] || fail "the kept hero holds $(kept_clicks) clicks, not 15"
[ -z "$(ls -A "$work/cwd")" ] || fail "the working folder holds $(ls -A "$work/cwd")"
step "15 clicks and Yes: the hero kept with 15 clicks, no save file"

start_game continued
# Quitting at once keeps what the start continued: a new hero would be kept with 0 clicks.
cp "$kept" "$work/kept-before"
quit_yes
cmp -s "$kept" "$work/kept-before" || fail "the second start did not continue the hero: $(kept_clicks) clicks"
step "the next start continued it: still 15 clicks"

# --- a logout's SIGTERM keeps the clicks since the last level-up too ----------------------------
start_game terminated
click_here 4
kill -TERM "$game_pid"
game_ends "after SIGTERM"
[ "$(kept_clicks)" = 19 ] || fail "after SIGTERM the kept hero holds $(kept_clicks) clicks, not 19"
step "4 more clicks and SIGTERM: the hero kept with 19 clicks"

# --- the menu --------------------------------------------------------------------------------
start_game menu-start
origin "$main"
xdo mousemove $((X + 100)) $((Y + 300)) click 3
sleep 0.6
shot menu-right-click
xdo key Escape
sleep 0.3
activate "$main" Shift+F10
xdo key shift+F10
sleep 0.6
shot menu-shift-f10
xdo key Escape
sleep 0.3

# --- the sound switch ------------------------------------------------------------------------
activate "$main" M
xdo key m
silent_clicks 8 sound-off
quit_yes

start_game sound-off-restart
sleep 1 # the warm-up would have opened the stream 0.3 s after the splash
silent_clicks 8 sound-off-after-restart
activate "$main" M
xdo key m
for click in $(seq 60); do
  click_here 1
  [ "$(game_streams)" -gt 0 ] && break
done
[ "$(game_streams)" -gt 0 ] || fail "M again: no stream after 60 clicks"
step "M again: the game's stream is back after $click clicks"
quit_yes
grep -q 'on=false' "$work/.config/clickmonger/clickmonger.conf" && fail "the switch was not remembered on"
step "done in $((SECONDS - test_start))s"
