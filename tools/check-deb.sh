#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 in a chroot and checks it as a player's
# machine would see it: the dependencies resolve, the menu entry and AppStream data validate,
# the installed game shows its splash and main window under Xvfb, and its audio module loads
# and plays a click through a PulseAudio server. Needs root and the network (Debian's archive).
#
# usage: tools/check-deb.sh <clickmonger_VERSION_amd64.deb> [work dir]
# The work dir (default /var/tmp/clickmonger-deb-check) keeps bookworm-base.tar, a pristine
# debootstrap of Debian 12 made on the first run and never changed after; every run unpacks it
# afresh into root/ and leaves its log and screenshots in out/.
set -euo pipefail

deb=$(realpath "${1:?usage: check-deb.sh <clickmonger .deb> [work dir]}")
dir=$(realpath -m "${2:-/var/tmp/clickmonger-deb-check}")
base_tar=$dir/bookworm-base.tar
root=$dir/root
out=$dir/out
[ "$(id -u)" -eq 0 ] || { echo "check-deb.sh needs root (chroot, mounts)" >&2; exit 1; }
mkdir -p "$dir" "$out"
rm -f "$out"/*
start=$SECONDS
step() { echo "[$((SECONDS - start))s] $*"; }

if [ ! -f "$base_tar" ]; then
  command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
  [ -e "$dir/base" ] && { echo "$dir/base exists but $base_tar does not; remove one" >&2; exit 1; }
  step "debootstrap bookworm into $dir/base"
  debootstrap --arch=amd64 bookworm "$dir/base" >"$dir/debootstrap.log" 2>&1
  tar --numeric-owner -cpf "$base_tar" -C "$dir/base" .
  chmod 444 "$base_tar"
  step "pristine base: $base_tar"
fi

mounted=()
leave_chroot() {
  # End what still runs inside (the Xvfb, sound server and game of this check), then unmount.
  local pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill "$pid" 2>/dev/null
  done
  sleep 1
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
  mounted=()
}
trap leave_chroot EXIT
mount_in() { # mount_in <target under root> <mount arguments...>
  mount "${@:2}" "$root$1"
  mounted+=("$root$1")
}

# A fresh copy of the base; --one-file-system so that a mount left by an aborted run is never
# descended into.
if [ -d "$root" ]; then
  if findmnt -rn -o TARGET | grep -q "^$root"; then
    echo "something is still mounted under $root; unmount it first" >&2
    exit 1
  fi
  rm -rf --one-file-system "$root"
fi
mkdir -p "$root"
tar --numeric-owner -xpf "$base_tar" -C "$root"
mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Packages installed here must not start services.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp "$deb" "$root/tmp/"
chmod 644 "$root/tmp/$(basename "$deb")"
step "fresh Debian 12 in $root"

cat >"$root/root/check-inside.sh" <<'INSIDE'
#!/bin/bash
# Runs inside the chroot: install, validate, play.
set -uo pipefail
deb=/tmp/$1
out=/root/out
mkdir -p "$out"
start=$SECONDS
passed=0 failed=0
step() { echo "[$((SECONDS - start))s] $*"; }
pass() { passed=$((passed + 1)); echo "PASS: $*"; }
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8

step "apt-get update"
apt-get update -qq || { fail "apt-get update"; exit 1; }
step "apt install $deb (the package alone, with what it depends on)"
if apt-get install -y "$deb" >/root/apt-package.log 2>&1; then
  pass "apt install $(basename "$deb")"
else
  tail -20 /root/apt-package.log
  fail "apt install $(basename "$deb")"
  exit 1
fi
grep -c '^Setting up' /root/apt-package.log | xargs echo "packages set up:"
dpkg -s clickmonger | grep -E '^(Version|Depends|Suggests):'
dpkg -L clickmonger | grep -E '\.(so|desktop|xml|png|gz)$|/games/|/copyright$'
game=/usr/games/clickmonger
module=$(dpkg -L clickmonger | grep '/libclickmonger-audio\.so$')
# Before any tool is installed: nothing the game or its module links may be missing.
if [ -x "$game" ] && [ -n "$module" ] && ! ldd "$game" "$module" | grep 'not found'; then
  pass "every library of the game and the audio module is installed"
else
  fail "the game or its audio module misses a library"
fi

step "tools for the check: Xvfb, xdotool, ImageMagick, PulseAudio, validators"
apt-get install -y --no-install-recommends xvfb x11-utils xdotool imagemagick pulseaudio \
  pulseaudio-utils sox desktop-file-utils appstream >/root/apt-tools.log 2>&1 ||
  { tail -20 /root/apt-tools.log; fail "installing the check's tools"; exit 1; }

desktop-file-validate /usr/share/applications/clickmonger.desktop &&
  pass "desktop-file-validate clickmonger.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/io.github.clickmonger.Clickmonger.metainfo.xml &&
  pass "appstreamcli validate" || fail "appstreamcli validate"

# A private display and sound server, as on a player's desktop.
work=$(mktemp -d)
export HOME=$work XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$work/cwd"
chmod 700 "$XDG_RUNTIME_DIR"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
display=""
read -r -t 20 display <"$work/display"
[ -n "$display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; exit 1; }
export DISPLAY=:$display
pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
  --load="module-native-protocol-unix auth-anonymous=1" \
  --load="module-null-sink sink_name=check" >"$work/pulse.log" 2>&1 &
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.2; done
pactl set-default-sink check || { cat "$work/pulse.log"; fail "PulseAudio did not start"; exit 1; }
step "Xvfb on $DISPLAY, PulseAudio with null sink"
parecord --device=check.monitor --file-format=wav "$work/heard.wav" 2>"$work/parecord.log" &
record_pid=$!

cd "$work/cwd"
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
step "started $game (pid $game_pid)"

xdo() { timeout 5 xdotool "$@"; }
# wait_window <name regex or empty for the untitled splash> <WxH> <seconds>: prints its id
wait_window() {
  local id ids
  for _ in $(seq $(($3 * 10))); do
    if [ -n "$1" ]; then ids=$(xdo search --onlyvisible --name "$1" 2>/dev/null)
    else ids=$(xdo search --onlyvisible --class '^clickmonger$' 2>/dev/null); fi
    for id in $ids; do
      eval "$(xdo getwindowgeometry --shell "$id")"
      [ "${WIDTH}x${HEIGHT}" = "$2" ] && { echo "$id"; return 0; }
    done
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
click_in() { # click_in <window id> <x> <y>
  local info x y
  info=$(xwininfo -id "$1") || return 1
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  xdo mousemove $((x + $2)) $((y + $3)) click 1
  sleep 0.2
}

if splash=$(wait_window "" 395x480 30); then
  sleep 0.5
  import -window root "$out/splash.png" && pass "the splash is on screen (splash.png)"
else
  fail "no splash within 30 s"
fi

# The module is loaded on the audio thread once the first window is up.
for _ in $(seq 150); do grep -q libclickmonger-audio /proc/$game_pid/maps 2>/dev/null && break; sleep 0.2; done
if grep -q "$module" /proc/$game_pid/maps 2>/dev/null; then
  pass "the game mapped $module"
  grep -oE '/\S*lib(clickmonger-audio|pulse)\S*' /proc/$game_pid/maps | sort -u
else
  fail "the audio module $module is not in the game's memory"
fi
pactl list clients | grep -q 'application.name = "Clickmonger"' &&
  pass "the game is a client of the sound server" || fail "no sound server client named Clickmonger"

# The orb on the splash skips the loading; the big button's clicks make sounds.
if [ -n "${splash:-}" ] && click_in "$splash" 188 244 && main=$(wait_window '^Clickmonger!$' 640x480 10); then
  sleep 0.5
  import -window root "$out/main-window.png" && pass "the main window is on screen (main-window.png)"
  for _ in 1 2 3 4 5; do click_in "$main" 324 188; sleep 0.3; done
  sleep 1
  import -window root "$out/after-clicks.png"
else
  fail "no main window after the splash"
fi
kill "$record_pid"; wait "$record_pid" 2>/dev/null
peak=$(sox "$work/heard.wav" -n stat 2>&1 | awk -F: '/Maximum amplitude/ {gsub(/ /, "", $2); print $2}')
heard=$(sox "$work/heard.wav" -n stat 2>&1 | awk -F: '/Length \(seconds\)/ {gsub(/ /, "", $2); print $2}')
echo "recorded ${heard:-?} s at the sink's monitor, peak amplitude ${peak:-?}"
awk -v p="${peak:-0}" 'BEGIN { exit !(p > 0.01) }' &&
  pass "the clicks were heard at the sound server" || fail "silence at the sound server"

if kill -0 "$game_pid" 2>/dev/null; then
  pass "the game still runs"
  kill "$game_pid"
else
  fail "the game ended"
fi
wait "$game_pid" 2>/dev/null
echo "--- game output"; cat "$work/game.log"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
INSIDE
chmod 755 "$root/root/check-inside.sh"

status=0
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  TERM=dumb /root/check-inside.sh "$(basename "$deb")" 2>&1 | tee "$out/check.log" || status=$?
cp "$root"/root/out/*.png "$out/" 2>/dev/null || true
step "done; log and screenshots in $out"
exit "$status"
