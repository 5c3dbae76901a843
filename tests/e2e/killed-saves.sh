#!/usr/bin/env bash
# Kills a game that saves over and over (kill -9 at a random moment) a few hundred times in one
# folder, as a game killed during a save would be. The save must be whole after every kill, the
# temporaries the killed saves leave must not pile up, and nothing else in the folder may go.
# Between two games an hour passes (every temporary is dated back), so the next game's first
# save takes what the last one left.
# usage: killed-saves.sh <saveloop binary> [kills (default 300)]
set -uo pipefail

loop=$(realpath "${1:?usage: killed-saves.sh <saveloop binary> [kills]}")
kills=${2:-300}
. "$(dirname "$(realpath "$0")")/nap.sh"
work=$(mktemp -d /tmp/clickmonger-kills.XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  ls -la "$work" >&2
  exit 1
}
cd "$work" || exit 1

# What must stay: another game's save in progress, names that only look like a temporary, and a
# link named like one with the file it leads to.
echo progress >ClickmongerSaveGame.cmv.Ongoin
for name in ClickmongerSaveGame.cmv.abc123 ClickmongerSaveGame.cmv.AbCdE notes.txt.AbCdEf precious; do
  echo keep >"$name"
done
ln -s precious ClickmongerSaveGame.cmv.Linked
touch -h -d '-1 hour' ClickmongerSaveGame.cmv.abc123 ClickmongerSaveGame.cmv.AbCdE notes.txt.AbCdEf precious ClickmongerSaveGame.cmv.Linked
decoys=$(ls -A | sort)

# temporaries: sets temps to the temporaries of killed saves now in the folder (files, not links,
# with six letters after the save's name), found by the shell itself: this runs after every kill.
temporaries() {
  local name
  temps=()
  for name in ClickmongerSaveGame.cmv.[A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z]; do
    [ -f "$name" ] && [ ! -L "$name" ] && [ "$name" != ClickmongerSaveGame.cmv.Ongoin ] && temps+=("$name")
  done
}

seen="$work/.seen" # every temporary a kill left, once
: >"$seen"
most=0
for ((kill = 1; kill <= kills; kill++)); do
  coproc LOOP { exec "$loop" 2>/dev/null; }
  pid=$LOOP_PID
  # Killed at a random moment within the first 20 ms of its saves.
  read -r -t 30 _ <&"${LOOP[0]}" || fail "kill $kill: the game did not start saving"
  printf -v delay '0.%03d' $((RANDOM % 20))
  sleep "$delay"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  if [ -e ClickmongerSaveGame.cmv ]; then
    "$loop" --check || fail "kill $kill: the save is not whole"
  fi
  temporaries
  [ ${#temps[@]} -gt "$most" ] && most=${#temps[@]}
  [ ${#temps[@]} -eq 0 ] || { printf '%s\n' "${temps[@]}" >>"$seen"; touch -d '-1 hour' "${temps[@]}"; }
done
[ -e ClickmongerSaveGame.cmv ] || fail "no save after $kills kills"
# One more game, an hour later, that saves once and ends.
"$loop" 1 >/dev/null || fail "the last save failed"
"$loop" --check || fail "the last save is not whole"
temporaries
remaining=${#temps[@]}
echo "kills: $kills; temporaries left by them: $(sort -u "$seen" | wc -l); most at once: $most; left at the end: $remaining"
[ "$remaining" -eq 0 ] || fail "$remaining temporaries left: they pile up"
now=$(ls -A | grep -v -x -e ClickmongerSaveGame.cmv -e .seen | sort)
[ "$now" = "$decoys" ] || fail "the folder lost or gained something: $(echo "$now" | tr '\n' ' ')"
[ "$(cat precious)" = keep ] || fail "the file a link leads to changed"
echo "PASS"
