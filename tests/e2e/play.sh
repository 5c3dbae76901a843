#!/usr/bin/env bash
# End-to-end play-through of the built game under a private Xvfb with the openbox window manager
# and PulseAudio: real mouse clicks at pixel positions and keys on message boxes, checked by
# window titles, the save file, the sound that came out and screenshots. The desktop does its
# worst on the way: Alt+F4 on every kind of window, windows destroyed by another program, the
# main window minimised before a milestone. usage: play.sh <clickmonger binary> [screenshot dir]
set -uo pipefail

game_binary=$(realpath "${1:?usage: play.sh <clickmonger binary> [screenshot dir]}")
shots=${2:-$PWD/e2e-screens}
test_start=$SECONDS
deadline=230 # seconds; CTest kills the test at 240

. "$(dirname "$(realpath "$0")")/desktop.sh"
start_desktop e2e parecord sox
# The screenshots are for the eye alone (the checks crop their own pictures): JPEG, which a
# loaded machine writes in two thirds of PNG's time (2.3 s against 3.6 s at load 20).
shot_type=jpg

parecord --device=e2e.monitor --file-format=wav "$work/rec.wav" 2>"$work/parecord.log" &
record_pid=$!

# --- the play-through -----------------------------------------------------------------------
cd "$work/cwd"
"$game_binary" >"$work/game.log" 2>&1 &
game_pid=$!
step "started $game_binary (pid $game_pid) in a fresh directory"

splash=$(wait_window "" 15 395x480) || exit 1
# The first frame on screen is already the picture: the server has it before the map.
region_of "$splash" 24 16 341 410 "$work/splash-first-frame.png"
shot splash-first-frame
# Its later frames keep that picture: watched for a second (times the patience).
as_first_frame() {
  region_of "$splash" 24 16 341 410 "$work/splash-painted.png"
  changed=$(differing "$work/splash-first-frame.png" "$work/splash-painted.png")
  [ "${changed:-100}" -lt 100 ] 2>/dev/null
}
keeps_for 1 "the splash's first frame was not its picture (100 pixels or more differ)" as_first_frame
shot splash
click_in "$splash" 188 244
main=$(wait_window 'Clickmonger!' 5 640x480) || exit 1
wait_gone "$splash" 2
step "the orb cut the splash short; main window $main"
shot main-window

events=0
for click in $(seq 20); do
  click_in "$main" 324 188
  # Every eleventh click rolls for an encounter, which may put a question over the button in the
  # click's own handling: watched for a second (times the patience) after those clicks, and
  # answered as a player would. The other clicks bring nothing up; the game takes each click
  # after the one before.
  [ $((click % 11)) -eq 0 ] || continue
  if question=$(comes_within 1 Messages 638x272); then
    events=$((events + 1))
    step "click $click brought a question; Yes, then OK"
    shot "question-at-click-$click"
    click_in "$question" 428 208
    click_in "$question" 316 208
    wait_gone "$question" 3
  fi
done
levelup=$(wait_window 'Level Up!' 3 600x300) || exit 1
step "20 clicks: level up"
shot level-2
refuses_alt_f4 "$levelup" level-up
step "Alt+F4 on the level-up dialog: still there"
click_in "$levelup" 300 224
wait_gone "$levelup" 3

region_of "$main" 224 256 201 163 "$work/before-help.png"
click_in "$main" 376 20
wait_region "$main" 224 256 201 163 "$work/before-help.png" -gt 100 2 "help did not change the message box"
step "help: the message box changed ($changed pixels)"
shot help

click_in "$main" 496 20
quit=$(wait_window Messages 3 638x272) || exit 1
shot quit-question
refuses_alt_f4 "$quit" quit-question
step "Alt+F4 on the quit question: still there"
click_in "$quit" 204 208
wait_gone "$quit" 3
game_running || fail "No to the quit question ended the game"
step "quit, No: still playing"

click_in "$main" 248 20
answer_box Return save-question # "Create a new save game?"
answer_box Return game-saved # "Game Saved!"
save="$work/cwd/ClickmongerSaveGame.cmv"
[ -f "$save" ] || fail "no save file after saving"
lines=$(tr -cd '\n' <"$save" | wc -c)
[ "$lines" -eq 32 ] || fail "the save file has $lines lines, not 32"
[ "$(tr -cd '\r' <"$save" | wc -c)" -eq 32 ] || fail "the save file's lines do not all end in CR LF"
[ "$(tail -c 2 "$save" | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "the save file does not end with CR LF"
grep -c $'\r$' "$save" | grep -qx 32 || fail "a line of the save file lacks its CR"
[ "$(sed -n 1p "$save")" = $'"Clickmonger Game Save 1.0"\r' ] || fail "bad header: $(sed -n 1p "$save" | od -c | head -2)"
# No event yet leaves eventIndex at -1; an answered encounter was event 0.
expected_event=$([ $events -gt 0 ] && echo 0 || echo -1)
line2=$(sed -n 2p "$save")
[ "$line2" = "20,60,2,\"Normal\",$expected_event,#FALSE#"$'\r' ] || fail "line 2 of the save file is ${line2%$'\r'}"
# One level-up from the zeros: every stat grew by one step of 1 to 6.
bad_stats=$(sed -n '3,32p' "$save" | grep -cv $'^"[1-6]"\r$')
[ "$bad_stats" -eq 0 ] || fail "$bad_stats stat lines are not one step above zero: $(sed -n '3,32p' "$save" | tr -d '\r' | tr '\n' ' ')"
cp "$save" "$shots/ClickmongerSaveGame.cmv"
save_sum=$(md5sum <"$save")
step "saved: 32 CR LF lines, line 2 ${line2%$'\r'}"

region_of "$main" 224 256 201 163 "$work/before-load.png"
click_in "$main" 128 20
answer_box Return load-question # "Abandon the current game?"
answer_box Return game-loaded # "Game Loaded!"
wait_region "$main" 224 256 201 163 "$work/before-load.png" -gt 100 2 "loading did not write its line into the message box"
[ "$(md5sum <"$save")" = "$save_sum" ] || fail "loading changed the save file"
step "loaded"
shot loaded

click_in "$main" 10 460
cheat=$(wait_window CHEAT 3) || exit 1
shot cheat-panel
click_in "$cheat" 48 24 # "Set Level:" with the 99 it opens with
levelup=$(wait_window 'Level Up!' 3 600x300) || exit 1
shot level-99
levelup=$(destroyed_comes_back "$levelup" 'Level Up!' 600x300 level-up-dialog) || exit 1
step "the level-up dialog destroyed from outside came back"
shot level-99-back
click_in "$levelup" 300 224
wait_gone "$levelup" 3
click_in "$cheat" 72 240 # "Only two clicks to go..."
step "cheat panel: level 99, two clicks to go"

click_in "$main" 324 188
boss=$(wait_window Messages 3 638x272) || exit 1
shot boss
click_in "$boss" 428 208
shot boss-answered
click_in "$boss" 316 208
wait_gone "$boss" 3
levelup=$(wait_window 'Level Up!' 3 600x300) || exit 1
step "boss beaten: level 100"
shot level-100
# The player minimises the game before acknowledging the milestone.
region_of "$main" 0 0 640 40 "$work/menu-before.png"
xdo windowminimize --sync "$main"
wait_gone "$main" 2 "the main window did not minimise"
step "main window minimised"
# The interlude's timer starts with this OK: until it is due, whatever ends the interlude is
# the game's doing, however slow the machine.
ok_time=$EPOCHREALTIME
timer_due=$(timer_due_after "$ok_time" 7)
click_in "$levelup" 300 224
credits=$(wait_window Form1 3 630x457) || exit 1
wait_gone "$main" 2 "the main window stayed on screen during the interlude"
step "level-100 interlude on screen, main window hidden"
# The cheat panel may close, also when it is the last ordinary window on screen.
alt_f4 "$cheat"
wait_gone "$cheat" 3
# Watched for a second (times the patience) after the panel went: the game and the interlude go
# on, the interlude at least until its timer is due.
interlude_goes_on() { game_running && { viewable "$credits" || ! before "$timer_due"; }; }
keeps_for 1 "closing the cheat panel during the interlude ended the game or the interlude" interlude_goes_on
if before "$timer_due"; then
  step "Alt+F4 on the cheat panel during the interlude: panel gone, interlude and game running"
  shot interlude
else
  step "the interlude's timer came due before the watch was over: whether the panel's closing ended the interlude cannot be told past then"
fi
nightmare=$(wait_window Messages 10 638x272) || exit 1
waited=$(awk -v now="$EPOCHREALTIME" -v then="$ok_time" 'BEGIN { printf "%.1f", now - then }')
wait_gone "$credits" 2
wait_until 2 "the main window did not come back, or came back minimised, after the interlude" not_minimised "$main"
wait_region "$main" 0 0 640 40 "$work/menu-before.png" -lt 50 2 "the main window's menu strip is not on screen after the interlude"
step "continue question $waited s after the OK; main window restored"
shot nightmare-question
refuses_alt_f4 "$nightmare" nightmare-question
step "Alt+F4 on the NIGHTMARE question: still there"
click_in "$nightmare" 428 208
shot nightmare-yes
click_in "$nightmare" 316 208
wait_gone "$nightmare" 3
game_running || fail "the game ended after choosing to continue"

# The level-200 interlude, closed early with Alt+F4: the question comes at once.
click_in "$main" 10 460
cheat=$(wait_window CHEAT 3) || exit 1
click_in "$cheat" 116 24
xdo key ctrl+a
xdo type 200
click_in "$cheat" 48 24 # "Set Level:" 200
levelup=$(wait_window 'Level Up!' 3 600x300) || exit 1
shot level-200
# An interlude gone before its timer is due went by Alt+F4, however slow the machine.
ok_time=$EPOCHREALTIME
timer_due=$(timer_due_after "$ok_time" 7)
click_in "$levelup" 300 224
credits=$(wait_window Form1 3 446x599) || exit 1
shot interlude-200
alt_f4 "$credits"
# Only a key sent half a second or more before the timer is due tells the two apart.
if before "$(awk -v t="$timer_due" 'BEGIN { printf "%.3f", t - 0.5 }')"; then
  gone_before "$credits" "$timer_due" || fail "Alt+F4 did not end the level-200 interlude before its timer was due"
  closed="by Alt+F4"
else
  closed="by Alt+F4 or by its timer: the key came too late to tell"
fi
impossible=$(wait_window Messages 5 638x272) || exit 1
waited=$(awk -v now="$EPOCHREALTIME" -v then="$ok_time" 'BEGIN { printf "%.1f", now - then }')
wait_gone "$credits" 2
wait_until 2 "the main window is not on screen after the closed interlude" not_minimised "$main"
step "level-200 interlude ended $closed: IMPOSSIBLE question $waited s after the OK"
shot impossible-question
impossible=$(destroyed_comes_back "$impossible" Messages 638x272 impossible-question) || exit 1
step "the question destroyed from outside came back"
shot impossible-back
click_in "$impossible" 428 208
shot impossible-yes
click_in "$impossible" 316 208
wait_gone "$impossible" 3
game_running || fail "the game ended after choosing to continue at level 200"

click_in "$main" 496 20
quit=$(wait_window Messages 3 638x272) || exit 1
click_in "$quit" 428 208
game_ends "after Yes to the quit question"
step "quit, Yes: the game ended with status 0"

# Another program destroys the main window: the game ends as when the main window is closed.
"$game_binary" >>"$work/game.log" 2>&1 &
game_pid=$!
splash=$(wait_window "" 15 395x480) || exit 1
click_in "$splash" 188 244
main=$(wait_window 'Clickmonger!' 5 640x480) || exit 1
xdo windowclose "$main"
game_ends "after its main window was destroyed"
step "main window destroyed from outside: the game ended with status 0"

# --- the sound that came out ----------------------------------------------------------------
kill -INT "$record_pid"
wait "$record_pid" 2>/dev/null
record_pid=""
cp "$work/rec.wav" "$shots/sound.wav"
sox "$work/rec.wav" -n stat 2>"$work/stat.txt" || fail "sox cannot read the recording"
rms=$(awk -F: '/RMS +amplitude/ {gsub(/ /, "", $2); print $2}' "$work/stat.txt")
peak=$(awk -F: '/Maximum amplitude/ {gsub(/ /, "", $2); print $2}' "$work/stat.txt")
length=$(awk -F: '/Length \(seconds\)/ {gsub(/ /, "", $2); print $2}' "$work/stat.txt")
awk -v r="$rms" 'BEGIN { exit !(r > 0.002) }' || fail "the recording is silent (RMS $rms, peak $peak over ${length}s)"
step "sound: RMS amplitude $rms, peak $peak over ${length}s"
step "PASS in $((SECONDS - test_start))s; screenshots in $shots"
