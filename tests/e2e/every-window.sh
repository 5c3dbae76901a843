#!/usr/bin/env bash
# Every window the game shows, and what a desktop does to each at its worst moment: minimised
# (the window manager's Iconify), closed (Alt+F4) and destroyed by another program, under openbox
# on a private Xvfb. Then the window the game waits on must be on screen, not minimised and in
# front of the main window, and the game goes on. One row of the table below per case.
# usage: every-window.sh <clickmonger binary> [screenshot dir] [windows]
# windows: a pattern of the rows' windows to play (all when not given); each part of the table
# plays in a game and on a desktop of its own, so CTest runs the parts side by side.
set -uo pipefail

game_binary=$(realpath "${1:?usage: every-window.sh <clickmonger binary> [screenshot dir] [windows]}")
shots=${2:-$PWD/e2e-every-window-screens}
only=${3:-.*}
test_start=$SECONDS
deadline=470 # seconds; CTest kills the test at 480

. "$(dirname "$(realpath "$0")")/desktop.sh"
start_desktop every xmessage
shot_type=jpg # one a row: quicker to write than PNG

# window: the window and the moment it is treated at, opened by open_<window>
# action: minimise, close or destroy
# then:   what happens next (a function below), "-" for nothing
# front:  the window that must then be in front, or "ended" where the game ends by its rules
rows=(
  # window       action    then               front
  "splash        minimise  loading_ends       main"
  "splash        close     main_at_once       main"
  "splash        destroy   main_at_once       main"
  "main          minimise  acknowledge        main"
  "main          close     -                  ended"
  "main          destroy   -                  ended"
  "question      minimise  press_ctrl_q       question"
  "question      close     -                  question"
  "question      destroy   -                  question"
  "away_question minimise  interlude_ends     question"
  "notice        minimise  click_main         question"
  "notice        close     -                  question"
  "notice        destroy   -                  question"
  "credits       minimise  interlude_ends     question"
  "credits       close     -                  question"
  "credits       destroy   -                  question"
  "levelup       minimise  click_main         levelup"
  "levelup       close     -                  levelup"
  "levelup       destroy   -                  levelup"
  "cheat         minimise  click_corner       cheat"
  "cheat         close     click_corner       cheat"
  "cheat         destroy   click_corner       cheat"
)
# Each message box blocks every other window of the game until it is answered; once another
# program has destroyed one, the main window takes the keys again (Ctrl+Q asks its question).
for box in no_save new_save saved overwrite abandon loaded not_a_save bad_sound bad_item bad_level; do
  rows+=("box_$box minimise click_main box" "box_$box close - main" "box_$box destroy press_ctrl_q question")
done

# --- the windows -----------------------------------------------------------------------------
# The title and size of each kind of window; the message dialog is "question" in either face.
declare -A title=([splash]="" [main]='Clickmonger!' [question]=Messages [levelup]='Level Up!'
  [credits]=Form1 [cheat]=CHEAT [box]=Clickmonger)
declare -A size=([splash]=395x480 [main]=640x480 [question]=638x272 [levelup]=600x300
  [credits]="" [cheat]="" [box]="")
find_window() { visible_window "${title[$1]}" "${size[$1]}"; }
wait_for() { wait_window "${title[$1]}" "${2:-5}" "${size[$1]}"; }

# above <id> <other id>: the window manager stacks the first above the second (or there is no
# second)
above() {
  local stacking window position=0 first="" second=""
  [ -n "$2" ] || return 0
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
  stacking=${stacking#*#}
  stacking=${stacking//,/ }
  for window in $stacking; do
    position=$((position + 1))
    [ $((window)) -eq "$1" ] && first=$position
    [ $((window)) -eq "$2" ] && second=$position
  done
  [ -n "$first" ] && { [ -z "$second" ] || [ "$first" -gt "$second" ]; }
}

# in_front <kind>: a window of that kind is on screen, in the normal state, above the main
# window; prints its id
in_front() {
  local id=$main
  [ "$1" = main ] && [ -n "$main" ] || id=$(wait_for "$1" 5) || exit 1
  local give_up
  wait_up_to 1
  until not_minimised "$id" && { [ "$id" = "$main" ] || above "$id" "$main"; }; do
    in_time && { look_again; continue; }
    not_minimised "$id" || fail "the $1 window is there but minimised after $patience s ($(xprop -id "$id" WM_STATE | tr -d '\n\t'))"
    fail "the $1 window is behind the main window after $patience s"
  done
  echo "$id"
}

main="" win=""
# start_game: a new game, past the splash, the main window on screen
start_game() {
  launch
  win=$(wait_for splash 15) || exit 1
  click_in "$win" 188 244
  main=$(wait_for main 5) || exit 1
}
launch() {
  "$game_binary" >>"$work/game.log" 2>&1 &
  game_pid=$!
}
# end_game: the quit question, Yes
end_game() {
  local question
  activate "$main" Ctrl+Q
  xdo key ctrl+q
  question=$(wait_for question) || exit 1
  click_in "$question" 428 208
  game_ends "after Yes to the quit question"
}

# The cheat panel, opened by its corner if it is not on screen; type <x> <y> <text> into a box.
cheat_panel() { find_window cheat || { click_in "$main" 10 460 && wait_for cheat; }; }
type_into() {
  click_in "$1" "$2" "$3"
  xdo key ctrl+a
  xdo type "$4"
}
set_level() {
  local cheat
  cheat=$(cheat_panel) || exit 1
  type_into "$cheat" 116 24 "$1"
  click_in "$cheat" 48 24
}
find_item() {
  local cheat
  cheat=$(cheat_panel) || exit 1
  type_into "$cheat" 72 200 "$1"
  click_in "$cheat" 72 160
}

# answer_dialog: a question No, then OK to the notice the No brings if it brings one
answer_dialog() {
  local id
  id=$(wait_for question) || exit 1
  face_of "$id"
  click_in "$id" 204 208
  wait_until 2 "No left the question on screen as it was" new_face_or_gone "$id"
  viewable "$id" && click_in "$id" 316 208
  wait_gone "$id" 3
}
# face_of <dialog id>: keeps the dialog's plates as they look now; new_face <dialog id>: they
# have changed since, as when a question turns into a notice; new_face_or_gone: or the dialog went
face_of() { region_of "$1" 0 160 638 100 "$work/face.png"; }
new_face() {
  region_of "$1" 0 160 638 100 "$work/region.png"
  [ "$(differing "$work/face.png" "$work/region.png")" -gt 100 ] 2>/dev/null
}
new_face_or_gone() { ! viewable "$1" || new_face "$1"; }
acknowledge_level() {
  local id
  id=$(wait_for levelup) || exit 1
  click_in "$id" 300 224
  wait_gone "$id" 3
}
# continue_after_interlude: Yes and OK to the milestone's question
continue_after_interlude() {
  local id
  id=$(wait_for question 10) || exit 1
  click_in "$id" 428 208
  click_in "$id" 316 208
  wait_gone "$id" 3
}
# answer_boxes: Return on every message box until none is left
answer_boxes() {
  local id
  id=$(wait_for box) || exit 1
  while :; do
    activate "$id" Return
    read_box
    xdo key Return
    wait_gone "$id" 5
    # A box may bring the next in its answer's own handling: watched for a second (times the
    # patience).
    id=$(comes_within 1 "${title[box]}" "${size[box]}") || break
  done
}

# A save file as the game writes one, and one that is none.
plant_save() {
  {
    printf '"Clickmonger Game Save 1.0"\r\n20,60,2,"Normal",-1,#FALSE#\r\n'
    printf '"1"\r\n%.0s' {1..30}
  } >"$work/cwd/ClickmongerSaveGame.cmv"
}
plant_no_save() { printf 'no save\r\n' >"$work/cwd/ClickmongerSaveGame.cmv"; }

# --- open_<window>: the window on screen at its worst moment; sets win -----------------------
# The splash while it is the only window of a game just started.
open_splash() {
  end_game
  launch
  win=$(wait_for splash 15) || exit 1
}
# The main window while the level-100 announcement waits: its OK hides the main window for the
# interlude, which must bring it back.
open_main() {
  set_level 100
  wait_for levelup >/dev/null || exit 1
  win=$main
}
# An event's question.
open_question() {
  find_item 0
  win=$(wait_for question) || exit 1
}
# A question on screen during the interlude while the player is in another program: nothing of
# the game gets the keyboard until the interlude's end asks its own question.
open_away_question() {
  open_question
  set_level 100
  acknowledge_level
  wait_for credits >/dev/null || exit 1
  local other
  other=$(wait_window 'another program' 2) || exit 1
  activate "$other" "the other program"
}
# The notice whose OK grants ten levels (Yes to event 12), at a level where it does.
open_notice() {
  set_level 10
  acknowledge_level
  find_item 12
  win=$(wait_for question) || exit 1
  face_of "$win"
  click_in "$win" 428 208
  wait_until 2 "Yes to event 12 brought no notice" new_face "$win"
}
open_levelup() {
  set_level 100
  win=$(wait_for levelup) || exit 1
}
open_credits() {
  set_level 100
  acknowledge_level
  win=$(wait_for credits) || exit 1
}
open_cheat() { win=$(cheat_panel) || exit 1; }
open_box() {
  local cheat
  rm -f "$work/cwd/ClickmongerSaveGame.cmv"
  title[box]=Clickmonger
  case $1 in
  no_save) click_in "$main" 128 20 ;;
  new_save) click_in "$main" 248 20 ;;
  saved) click_in "$main" 248 20 && answer_one_box ;;
  overwrite) plant_save && click_in "$main" 248 20 ;;
  abandon) plant_save && click_in "$main" 128 20 ;;
  loaded) plant_save && click_in "$main" 128 20 && answer_one_box ;;
  not_a_save) plant_no_save && click_in "$main" 128 20 && answer_one_box && title[box]=Error ;;
  bad_sound) cheat=$(cheat_panel) && type_into "$cheat" 72 112 99 && click_in "$cheat" 72 72 ;;
  bad_item) find_item 36 ;;
  bad_level) set_level x ;;
  esac
  win=$(wait_for box) || exit 1
}
answer_one_box() {
  local id
  id=$(wait_for box) || exit 1
  activate "$id" Return
  read_box
  xdo key Return
  wait_gone "$id" 5
}

# --- the actions ------------------------------------------------------------------------------
minimise() { xdo windowminimize --sync "$1"; }
close() { alt_f4 "$1"; }
# The game is held while the window goes and the window manager picks the next window for the
# keyboard, as a busy game on a loaded machine is: it then learns of both at once.
destroy() {
  kill -STOP "$game_pid"
  xdo_try windowclose "$1" || { kill -CONT "$game_pid"; fail "xdotool windowclose $1 failed: could not destroy it"; }
  wait_until 2 "the window manager kept window $1 active after it was destroyed" window_gone_elsewhere "$1"
  kill -CONT "$game_pid"
}
# window_gone_elsewhere <window id>: the server has no such window, and the window manager has
# given the keyboard to another window or none
window_gone_elsewhere() {
  ! xwininfo -id "$1" >/dev/null 2>&1 && [ "$(xdotool getactivewindow 2>/dev/null)" != "$1" ]
}

# --- then: what happens next -----------------------------------------------------------------
loading_ends() { main=$(wait_for main 60) || exit 1; }
# A splash closed from outside cuts the loading short: the main window within seconds, before any
# loading could end (it takes 15 to 30 s).
main_at_once() { main=$(wait_for main 3) || exit 1; }
acknowledge() {
  acknowledge_level
  wait_for question 10 >/dev/null || exit 1
  main=$(find_window main) || fail "no main window after the interlude"
}
press_ctrl_q() {
  activate "$main" Ctrl+Q
  xdo key ctrl+q
}
# The interlude's end asks its question.
interlude_ends() { wait_for question 10 >/dev/null || exit 1; }
# The player turns to the game: a click on the bare stone wall of the main window.
click_main() { click_in "$main" 600 460; }
click_corner() { click_in "$main" 10 460; }

# --- go_on_<window>: what a player does next, back to plain play ------------------------------
go_on_splash() { :; }
go_on_main() {
  if [ "$action" = minimise ]; then
    continue_after_interlude
  else
    start_game
  fi
}
go_on_question() { answer_dialog; }
go_on_away_question() { continue_after_interlude; }
go_on_notice() {
  local id
  id=$(wait_for question) || exit 1
  click_in "$id" 316 208
  wait_gone "$id" 3
  acknowledge_level
}
go_on_levelup() {
  local credits
  acknowledge_level
  # Also after a minimised interlude, the next one comes up on screen.
  credits=$(in_front credits) || exit 1
  alt_f4 "$credits" # the interlude ends at once
  continue_after_interlude
}
go_on_credits() { continue_after_interlude; }
go_on_cheat() { :; }
go_on_box() {
  case $action in
  minimise) answer_boxes ;;
  destroy) answer_dialog ;; # No to the quit question
  esac
}

# plain_play: the game runs, its main window is on screen and nothing else waits for an answer
plain_play() {
  local id ids name
  game_running || fail "the game ended"
  wait_until 1 "the main window is not on screen" not_minimised "$main"
  ids=$(xdo search --onlyvisible --class '^clickmonger$') || exit 1
  for id in $ids; do
    name=$(xdo getwindowname "$id") || exit 1
    [ "$id" = "$main" ] || [ "$name" = CHEAT ] || fail "the window \"$name\" is still on screen after the row"
  done
}

# --- the table ---------------------------------------------------------------------------------
# The kind of window each row's window is, and the kinds that refuse the window manager's close.
kind_of() {
  case $1 in
  notice | away_question) echo question ;;
  box_*) echo box ;;
  *) echo "$1" ;;
  esac
}
refuses_close=" question levelup "

cd "$work/cwd"
xmessage -title 'another program' -geometry +900+900 'another program' >/dev/null 2>&1 &
start_game
step "game started; main window $main"

for row in "${rows[@]}"; do
  read -r window action then front <<<"$row"
  [[ $window =~ ^($only)$ ]] || continue
  kind=$(kind_of "$window")
  row_start=$SECONDS
  if [ "$kind" = box ]; then open_box "${window#box_}"; else "open_$window"; fi
  "$action" "$win"
  if [ "$action" = close ] && [[ $refuses_close == *" $kind "* ]]; then
    keeps_for 1 "Alt+F4 took the $window window ($win) off the screen, which only its own buttons may close" viewable "$win"
  fi
  [ "$then" = - ] || "$then"
  if [ "$front" = ended ]; then
    game_ends "after the main window's $action"
  else
    id=$(in_front "$front") || exit 1
    if [ "$action" = close ] && [ "$front" = "$kind" ] && [[ $refuses_close == *" $kind "* ]]; then
      [ "$id" = "$win" ] || fail "the $window window ($win) was closed and shown anew ($id) instead of refusing the close"
    fi
    shot "$window-$action"
  fi
  if [ "$kind" = box ]; then go_on_box; else "go_on_$window"; fi
  plain_play
  step "$window, $action, then ${then/#-/nothing}: ${front/#ended/the game ended} in front ($((SECONDS - row_start))s)"
done

end_game
step "PASS in $((SECONDS - test_start))s; screenshots in $shots"
