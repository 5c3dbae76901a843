#!/usr/bin/env bash
# Start-up of the built game under odd scale factors, on a private Xvfb with openbox: at each the
# game shows its splash and, past the orb, its main window at that scale, or it refuses in one
# clear line with status 1. It never dies of a signal. usage: scales.sh <clickmonger binary>
# [screenshot dir]
set -uo pipefail

game_binary=$(realpath "${1:?usage: scales.sh <clickmonger binary> [screenshot dir]}")
shots=${2:-$PWD/e2e-scales-screens}
test_start=$SECONDS
deadline=110 # seconds; CTest kills the test at 120

. "$(dirname "$(realpath "$0")")/desktop.sh"
start_desktop scales

# The scale the desktop asks for, and what the game must do at it. Qt reads both variables; a
# screen factor applies to every screen.
cases=(
  "QT_SCALE_FACTOR=1 starts"
  "QT_SCALE_FACTOR=0.1 starts"
  "QT_SCALE_FACTOR=2 starts"
  "QT_SCALE_FACTOR=16 starts"
  "QT_SCALE_FACTOR=17 refuses"
  "QT_SCALE_FACTOR=45 refuses"
  "QT_SCALE_FACTOR=50 refuses"
  "QT_SCREEN_SCALE_FACTORS=20 refuses"
  "QT_SCALE_FACTOR=400 refuses"
  "QT_SCALE_FACTOR=-1 refuses"
  "QT_SCALE_FACTOR=0 refuses"
  "QT_SCREEN_SCALE_FACTORS=1000 refuses"
)
refusal="Clickmonger cannot show its windows at this screen's scale factor (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS)."

# scaled <factor> <logical pixels>: the device pixels Qt makes of them, rounded to the nearest
scaled() { awk -v f="$1" -v n="$2" 'BEGIN { printf "%d", n * f + 0.5 }'; }

# ended <seconds>: the game ends within that time; sets status to its exit status
ended() {
  ends_within "$1" || return 1
  wait "$game_pid"
  status=$?
  game_pid=""
}

cd "$work/cwd"
for case in "${cases[@]}"; do
  read -r setting expected <<<"$case"
  factor=${setting#*=}
  env "$setting" "$game_binary" >"$work/game.log" 2>&1 &
  game_pid=$!
  if [ "$expected" = refuses ]; then
    ended 10 || fail "$setting: the game neither refused nor came up"
    [ $status -lt 128 ] || fail "$setting: the game died of signal $((status - 128))"
    [ $status -eq 1 ] || fail "$setting: the game ended with status $status, not 1"
    grep -qxF "$refusal" "$work/game.log" || fail "$setting: the game did not say why it ended: $(tail -3 "$work/game.log")"
    step "$setting: refused with status 1"
    continue
  fi
  splash=$(wait_window "" 15 "$(scaled "$factor" 395)x$(scaled "$factor" 480)") || exit 1
  sleep 0.3 # for the screenshot alone: the splash's picture drawn; no check looks at it
  shot "splash-$factor"
  click_in "$splash" "$(scaled "$factor" 188)" "$(scaled "$factor" 244)"
  main=$(wait_window 'Clickmonger!' 5 "$(scaled "$factor" 640)x$(scaled "$factor" 480)") || exit 1
  shot "main-$factor"
  alt_f4 "$main"
  ended 5 || fail "$setting: Alt+F4 on the main window did not end the game"
  [ $status -eq 0 ] || fail "$setting: the game ended with status $status after Alt+F4 on its main window"
  step "$setting: splash, main window $(scaled "$factor" 640)x$(scaled "$factor" 480), ended by Alt+F4"
done
step "PASS in $((SECONDS - test_start))s; screenshots in $shots"
