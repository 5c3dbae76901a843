#!/usr/bin/env bash
# Builds the game and its tests again with sanitizers in a build folder of their own, and runs
# them there. CTest calls this as Sanitize.AddressUndefined and Sanitize.Thread.
# usage: tools/sanitize.sh address|thread <build folder>
set -euo pipefail

kind=${1:?usage: tools/sanitize.sh address|thread <build folder>}
build=${2:?usage: tools/sanitize.sh address|thread <build folder>}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

case $kind in
  address)
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    # The full unwinder: Debian's Qt has no frame pointers, and with the fast one a leak inside
    # Qt shows one frame of it, too few for a suppression to name the library it came from.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0"
    # Libraries below the game (fontconfig, libpulse, Qt's D-Bus) keep some allocations for the
    # process's life; the suppressions name them, never the game's code.
    export LSAN_OPTIONS="suppressions=$source_dir/tools/sanitizers/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    targets=(all)
    # Every suite but the soak, whose 200000 actions the normal build already plays.
    tests=(-LE '^(soak|sanitize)$')
    ;;
  thread)
    flags="-fsanitize=thread -fno-omit-frame-pointer"
    export TSAN_OPTIONS="suppressions=$source_dir/tools/sanitizers/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
    targets=(test_sound longplay)
    tests=(-R '^(Sound|EndToEnd\.LongPlaySound)$')
    ;;
  *)
    echo "tools/sanitize.sh: unknown kind $kind" >&2
    exit 2
    ;;
esac

echo "== configure ($kind)"
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" \
  -DCLICKMONGER_BENCH=OFF -DCLICKMONGER_FUZZ=OFF >/dev/null
echo "== build ($kind)"
if ! cmake --build "$build" -j2 --target "${targets[@]}" >"$build/build.log" 2>&1; then
  grep -E -A5 'error|FAILED' "$build/build.log" | head -60
  exit 1
fi
echo "== test ($kind)"
ctest --test-dir "$build" --output-on-failure -j2 "${tests[@]}"
