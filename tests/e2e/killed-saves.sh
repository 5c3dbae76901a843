#!/usr/bin/env bash
# Kills a game that saves over and over (kill -9 at a random moment) a few hundred times in one
# folder, as a game killed during a save would be. The save must be whole after every kill, and
# nothing else in the folder may go or change: the player's backups beside the save, names that
# look like a temporary, and what the killed saves themselves may have left (the game cannot
# prove those are its own, so it leaves them; the run says how many there were).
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

# What must stay as it is: the player's backups (dated back, as `cp -p` keeps a save's date),
# another game's save in progress, names that only look like a temporary, and a link named like
# one with the file it leads to.
echo progress >ClickmongerSaveGame.cmv.Ongoin
for name in ClickmongerSaveGame.cmv.backup ClickmongerSaveGame.cmv.sunday ClickmongerSaveGame.cmv.abc123 \
  ClickmongerSaveGame.cmv.AbCdE notes.txt.AbCdEf precious; do
  echo keep >"$name"
done
ln -s precious ClickmongerSaveGame.cmv.Linked
touch -h -d '-2 hours' ClickmongerSaveGame.cmv.* notes.txt.AbCdEf precious
# Names, kinds, sizes and dates of everything there, links not followed.
listing() { find . -mindepth 1 -maxdepth 1 ! -name .seen -printf '%f %y %s %T@\n' | sort; }
decoys=$(listing)

# temporaries: sets temps to the temporaries of killed saves now in the folder (files, not links,
# with six letters after the save's name), found by the shell itself: this runs after every kill.
temporaries() {
  local name
  temps=()
  for name in ClickmongerSaveGame.cmv.[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]; do
    [[ -f "$name" && ! -L "$name" && "$decoys" != *"$name "* ]] && temps+=("$name")
  done
}

seen="$work/.seen" # every temporary a kill left, once
: >"$seen"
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
  [ ${#temps[@]} -eq 0 ] || printf '%s\n' "${temps[@]}" >>"$seen"
done
[ -e ClickmongerSaveGame.cmv ] || fail "no save after $kills kills"
# One more game that saves once and ends.
"$loop" 1 >/dev/null || fail "the last save failed"
"$loop" --check || fail "the last save is not whole"
temporaries
left=$(sort -u "$seen" | wc -l)
echo "kills: $kills; temporaries the killed saves left (kept, not ours to prove): $left; there at the end: ${#temps[@]}"
declare -A leftover=()
for name in "${temps[@]}"; do leftover[$name]=1; done
now=$(listing | while read -r name rest; do
  [[ $name == ClickmongerSaveGame.cmv || -n ${leftover[$name]:-} ]] || echo "$name $rest"
done)
[ "$now" = "$decoys" ] || fail "the folder lost, changed or gained something: $(diff <(echo "$decoys") <(echo "$now") | tr '\n' ' ')"
for name in ClickmongerSaveGame.cmv.backup ClickmongerSaveGame.cmv.sunday precious; do
  [ "$(cat "$name")" = keep ] || fail "$name changed"
done
echo "PASS"
