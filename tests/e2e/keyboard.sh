#!/usr/bin/env bash
# End-to-end play of the built game with the keyboard alone, under a private Xvfb with the
# openbox window manager and PulseAudio: from the end of the splash to level 2 with Space on the
# big button, an event answered No and then OK in the message dialog, the level-up dialog's OK,
# a save with Ctrl+S and the quit question with Ctrl+Q. No mouse event is sent and no window is
# focused for the game: each key goes where the window manager and the game put the keyboard.
# usage: keyboard.sh <clickmonger binary> [screenshot dir]
set -uo pipefail

game_binary=$(realpath "${1:?usage: keyboard.sh <clickmonger binary> [screenshot dir]}")
shots=${2:-$PWD/e2e-keyboard-screens}
test_start=$SECONDS
deadline=170 # seconds; CTest kills the test at 180

. "$(dirname "$(realpath "$0")")/desktop.sh"
start_desktop keyboard

# --- keys ------------------------------------------------------------------------------------
active_title() { xdotool getactivewindow getwindowname 2>/dev/null; }

# wait_active <title> <seconds>: waits until the window with the keyboard has this title
wait_active() {
  local give_up
  wait_up_to "$2"
  until [ "$(active_title)" = "$1" ]; do
    game_running || fail "the game ended while waiting for \"$1\" to take the keyboard"
    in_time || fail "\"$1\" did not take the keyboard within $(($2 * patience)) s (it is with \"$(active_title)\")"
    look_again
  done
}

# press <key...>: real key strokes to whichever window has the keyboard; what they bring about,
# the caller waits for
press() { xdo key --delay 60 "$@"; }

# A question, a notice or a level's announcement takes Space and Enter only once its text has
# been on screen a moment (0.4 s); the player reads it first. The one wait of this play that
# stays: the moment starts when the game draws the text, which nothing outside the game can
# see, so the play paces its keys as a reader does, and the wait after each key checks the key
# was taken.
read_it() { sleep 0.8; }

# strip_of <main window id> <file>: the menu strip with the four words
strip_of() { region_of "$1" 0 0 640 41 "$2"; }

# --- the play --------------------------------------------------------------------------------
pointer_before=$(xdo getmouselocation) || exit 1
cd "$work/cwd"
"$game_binary" >"$work/game.log" 2>&1 &
game_pid=$!
step "started $game_binary (pid $game_pid) in a fresh directory"

splash=$(wait_window "" 15 395x480) || exit 1
shot splash
# The splash runs its course: at least 10.5 s, about 24 s on average.
main=$(wait_window 'Clickmonger!' 90 640x480) || exit 1
wait_gone "$splash" 2
wait_active 'Clickmonger!' 5
step "splash over; the main window $main has the keyboard"
shot main-window

# The menu's words show nothing until Tab comes to them, and nothing again when it has gone.
strip_of "$main" "$work/strip-bare.png"
press Tab Tab
wait_region "$main" 0 0 640 41 "$work/strip-bare.png" -gt 100 2 "Tab to load left no mark on the strip"
marked=$changed
shot load-focused
press shift+Tab shift+Tab
wait_region "$main" 0 0 640 41 "$work/strip-bare.png" -lt 1 2 "the strip kept a trace after Shift+Tab back to the button"
left=$changed
step "Tab to load: $marked pixels of focus mark; back on the button: the bare strip"

# Space on the big button until level 2 and an event have both come; each dialog takes the
# keyboard when it comes up.
clicks=0 leveled=0 answered=0
while [ $leveled -eq 0 ] || [ $answered -eq 0 ]; do
  check_time
  [ $clicks -lt 40 ] || fail "no level-up and answered event after $clicks clicks"
  press space
  clicks=$((clicks + 1))
  # A dialog that the click brings up must take the keyboard before the next key is pressed. It
  # comes in the click's own handling, and only from a click that rolls for an encounter (every
  # eleventh) or reaches level 2 (the twentieth): watched for a second (times the patience)
  # after those. The game takes each key after the one before.
  [ $((clicks % 11)) -eq 0 ] || [ $clicks -eq 20 ] || continue
  title=""
  if dialog=$(comes_within 1 '(Messages|Level Up!)'); then
    title=$(xdo getwindowname "$dialog") || exit 1
    wait_active "$title" 3
  fi
  case "$title" in
    '') [ "$(active_title)" = 'Clickmonger!' ] || fail "after click $clicks the keyboard is with \"$(active_title)\"" ;;
    Messages)
      step "click $clicks brought a question: Tab to No, Enter, then OK with Space"
      shot "question-at-click-$clicks"
      press Tab
      shot question-no-focused
      read_it
      region_of "$dialog" 0 0 638 272 "$work/question.png"
      press Return
      # The notice's moment starts when it is drawn: the keys wait for it on screen.
      wait_region "$dialog" 0 0 638 272 "$work/question.png" -gt 100 3 "Return on No brought no notice"
      shot notice
      read_it
      press space
      wait_active 'Clickmonger!' 3
      answered=1
      ;;
    'Level Up!')
      step "click $clicks: level up; OK with Enter"
      shot level-2
      read_it
      press Return
      wait_active 'Clickmonger!' 3
      leveled=1
      ;;
  esac
done
visible_window Messages >/dev/null && fail "the message dialog is still on screen"
visible_window 'Level Up!' >/dev/null && fail "the level-up dialog is still on screen"

press ctrl+s
wait_active Clickmonger 3
box=$(xdo getactivewindow) || exit 1
shot save-question # "Create a new save game?", Yes the default
read_it
press Return
wait_gone "$box" 3 "Return did not answer the save question"
wait_active Clickmonger 3
shot game-saved
read_it
press Return
wait_active 'Clickmonger!' 3
save="$work/cwd/ClickmongerSaveGame.cmv"
[ -f "$save" ] || fail "no save file after Ctrl+S"
[ "$(tr -cd '\n' <"$save" | wc -c)" -eq 32 ] || fail "the save file does not have 32 lines"
line2=$(sed -n 2p "$save")
# Level 2 after $clicks clicks, and the event answered was the first one.
[ "$line2" = "$clicks,60,2,\"Normal\",0,#FALSE#"$'\r' ] || fail "line 2 of the save file is ${line2%$'\r'}, not $clicks clicks at level 2 after event 0"
cp "$save" "$shots/ClickmongerSaveGame.cmv"
step "Ctrl+S saved: ${line2%$'\r'}"

press ctrl+q
wait_active Messages 3
shot quit-question
read_it
press space
game_ends "after Space on Yes to the quit question"
step "Ctrl+Q, Space on Yes: the game ended with status 0"

pointer_after=$(xdo getmouselocation) || exit 1
[ "$pointer_after" = "$pointer_before" ] || fail "the pointer moved"
step "PASS in $((SECONDS - test_start))s, the pointer never moved; screenshots in $shots"
