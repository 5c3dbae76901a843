#!/usr/bin/env bash
# Runs a command (a window suite) as a native Wayland client of a private headless Weston that
# starts before it and stops after it: its own XDG_RUNTIME_DIR, socket and log, nothing shared
# with the machine's or another test's compositor. Exits with the command's status.
# usage: on-weston.sh <command> [arguments...]
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: on-weston.sh <command> [arguments...]" >&2; exit 2; }

. "$(dirname "$(realpath "$0")")/weston.sh"

work=$(mktemp -d /tmp/clickmonger-weston.XXXXXX)
trap 'stop_weston; rm -rf "$work"' EXIT
unset DISPLAY
start_weston "$work" || { echo "FAIL: Weston did not come up" >&2; exit 1; }
QT_QPA_PLATFORM=wayland "$@"
status=$?
[ $status -eq 0 ] || { echo "--- Weston's log" >&2; tail -20 "$work/weston.log" >&2; }
exit $status
