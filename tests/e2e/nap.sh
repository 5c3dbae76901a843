# Sourced by the scripts that play the game: they wait in short steps thousands of times on a
# busy machine, so their sleep is a read that times out on a pipe no one writes to, not a
# process of its own, and their sums of time are the shell's own, in microseconds.
[ -n "${nap_fd:-}" ] || exec {nap_fd}<> <(:)
sleep() { read -rt "$1" -u "$nap_fd" || :; }
# to_us <seconds with a fraction, as $EPOCHREALTIME or printf's %.3f>: sets us to them in
# microseconds
to_us() {
  local fraction=${1#*.}000000
  us=$((${1%.*} * 1000000 + 10#${fraction:0:6}))
}
