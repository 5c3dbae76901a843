#!/usr/bin/env bash
# Another user plants the save's name in a shared folder (mode 1777, as /tmp) as a link to the
# player's notes; the player saves there. The notes and their backup must stay as they were, and
# the player's own link in the same folder (a save kept in a synced folder) must still work.
# Player and planter are two users of their own (setpriv), so root's powers prove nothing here.
# usage: planted-link.sh <saveloop binary>
set -uo pipefail

loop=$(realpath "${1:?usage: planted-link.sh <saveloop binary>}")
[ "$(id -u)" -eq 0 ] || { echo "SKIP: two users of our own need root"; exit 77; }
player=4242
planter=65534
as() { local uid=$1; shift; setpriv --reuid="$uid" --regid="$uid" --clear-groups "$@"; }
work=$(mktemp -d /tmp/clickmonger-planted.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  ls -laR "$work" >&2
  exit 1
}
chmod 755 "$work"
mkdir "$work/home" "$work/shared"
chown "$player:$player" "$work/home"
chmod 1777 "$work/shared"
as "$player" sh -c "echo 'my notes' >'$work/home/notes.txt' && cp -p '$work/home/notes.txt' '$work/home/notes.txt.backup'"
touch -d '-2 hours' "$work/home/notes.txt" "$work/home/notes.txt.backup"
# The notes and their backup: names, kinds, sizes, dates, owners and words.
notes() { find "$work/home" -name 'notes*' -printf '%f %y %s %T@ %u\n' | sort; cat "$work/home"/notes*; }
before=$(notes)

as "$planter" ln -s "$work/home/notes.txt" "$work/shared/ClickmongerSaveGame.cmv"
said=$(cd "$work/shared" && as "$player" "$loop" 1 2>&1 >/dev/null) && fail "the save through the planted link went ahead"
[[ $said == *"The game could not be saved."* ]] || fail "the player was not told: $said"
[ "$(notes)" = "$before" ] || fail "the player's notes or their backup changed"
[ "$(ls "$work/home")" = "$(printf 'notes.txt\nnotes.txt.backup')" ] || fail "the save landed beside the notes"
[ "$(readlink "$work/shared/ClickmongerSaveGame.cmv")" = "$work/home/notes.txt" ] ||
  fail "the planted link itself was touched"

# The player's own link in the same folder is followed: the save lands in the player's file.
rm "$work/shared/ClickmongerSaveGame.cmv"
as "$player" touch "$work/home/synced.cmv"
as "$player" ln -s "$work/home/synced.cmv" "$work/shared/ClickmongerSaveGame.cmv"
(cd "$work/shared" && as "$player" "$loop" 1 >/dev/null) || fail "the player's own link was refused"
(cd "$work/shared" && as "$player" "$loop" --check) || fail "the save through the player's link is not whole"
[ -L "$work/shared/ClickmongerSaveGame.cmv" ] || fail "the player's link was replaced"
[ "$(notes)" = "$before" ] || fail "the player's notes changed"
echo "PASS"
