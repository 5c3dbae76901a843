# Sourced by the plays of the sound path (longplay.sh, frozen-server.sh), which set work and keep
# the program's output in $work/game.log: a failure with the end of that output, and steps
# timed from the start.
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/game.log" ] && { echo "--- longplay output" >&2; tail -20 "$work/game.log" >&2; }
  exit 1
}
start=$SECONDS
step() { echo "[$((SECONDS - start))s] $*"; }
