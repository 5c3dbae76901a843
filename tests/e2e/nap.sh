# Sourced by the scripts that play the game: they wait in short steps thousands of times on a
# busy machine, so their sleep is a read that times out on a pipe no one writes to, not a
# process of its own.
[ -n "${nap_fd:-}" ] || exec {nap_fd}<> <(:)
sleep() { read -rt "$1" -u "$nap_fd" || :; }
