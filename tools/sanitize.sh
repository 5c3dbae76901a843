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
    # Libraries below the game (fontconfig, libpulse, Qt's D-Bus) keep some allocations for the
    # process's life; the suppressions name them, never the game's code.
    export LSAN_OPTIONS="suppressions=$source_dir/tools/sanitizers/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # Every suite but the soak, whose 200000 actions the normal build already plays, and the
    # programs the end-to-end plays start: the target sanitized_runs (tests/CMakeLists.txt).
    targets=(sanitized_runs)
    ;;
  thread)
    flags="-fsanitize=thread -fno-omit-frame-pointer"
    # Qt, libxcb and libpulse are not built with the sanitizer: their atomics are invisible to
    # it, so what they do to their own memory through the intercepted calls (locking, copying,
    # freeing) looks like races. Those calls are not checked when a library makes them; every
    # access of the game's own code still is, and the locks they take still order it.
    export TSAN_OPTIONS="ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1:handle_abort=1"
    # The sound suite, the long sound play, the frozen sound server and one whole play of the game.
    targets=(test_sound longplay clickmonger)
    tests=(-R '^(Sound|EndToEnd\.LongPlaySound|EndToEnd\.FrozenSoundServer|EndToEnd\.PlayThrough)$')
    ;;
  *)
    echo "tools/sanitize.sh: unknown kind $kind" >&2
    exit 2
    ;;
esac

echo "== configure ($kind)"
# The test build's configuration (NDEBUG, the strict seams), at -O1 with line tables only (-g1),
# all a sanitizer's report needs, and the suites' own code at their usual -O0: about a third of
# the compile time of -O2 -g with these sanitizers. Built with clang where it is installed (the test tools
# bring it, for the fuzzer): it compiles the suites in about half GCC's time, and its sanitizers
# are the reference ones. The game's own build stays GCC's, Debian's compiler.
compiler=()
clang=$(command -v clang++ || command -v clang++-14 || true)
[ -z "$clang" ] || compiler=(-DCMAKE_CXX_COMPILER="$clang")
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler[@]}" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" \
  -DCLICKMONGER_BENCH=OFF -DCLICKMONGER_FUZZ=OFF "-DCLICKMONGER_LONG_PLAY_CLIPS=2000;200" >/dev/null
echo "== build ($kind)"
# CTest starts both runs at once. The AddressSanitizer run is the longer one, and its build holds
# up its plays: the ThreadSanitizer build takes what CPU time that build leaves.
niceness=0
[ "$kind" = thread ] && niceness=10
if ! nice -n "$niceness" cmake --build "$build" -j2 --target "${targets[@]}" >"$build/build.log" 2>&1; then
  grep -E -A5 'error|FAILED' "$build/build.log" | head -60
  exit 1
fi
echo "== test ($kind)"
if [ "$kind" = address ]; then
  # handle_abort: an abort in a library (an assertion of libwayland's, once) prints its stack.
  asan="detect_leaks=1:abort_on_error=1:handle_abort=1"
  # The suites with the fast unwinder, which costs them a fifth of the full one's time; no suite
  # has met a library's leak.
  ASAN_OPTIONS=$asan ctest --test-dir "$build" --output-on-failure -j2 -L '^unit$'
  # The plays, as a player runs the game, with the full unwinder: Debian's Qt has no frame
  # pointers, and with the fast one a leak inside Qt (the D-Bus thread's late reply, once) shows
  # one frame of it, too few for a suppression to name the library. They mostly wait on the
  # screen and the sound server, so all of them at once. The Wayland runs too: the window
  # suites on Weston meet Qt's Wayland plugin, whose lifelong allocations only the full
  # unwinder can name. The layout check and the soak have nothing more to find here, nor the
  # plays on GNOME's and Plasma's compositors: there the game runs the same code as on Weston
  # and Xvfb, and only the compositors' placing of its windows is new. Nor the game started as a
  # player starts it on Weston: once its start-up has chosen the platform (the CommandLine suite
  # checks the choice), it runs as in the Wayland play or, before Qt 6.5, as in the Xvfb plays.
  # Nor the long sound play through PipeWire: the game speaks PulseAudio's protocol to it with
  # the same libpulse calls as in the long play through PulseAudio, which the run keeps.
  # Twelve frames of each allocation, not thirty: enough to name the library that made it and
  # the game's code that asked, and the unwinding costs the plays a fifth of their CPU time less.
  # The plays' waits give up later: this build of the game is a few times slower.
  ASAN_OPTIONS=$asan:fast_unwind_on_malloc=0:malloc_context_size=12 CLICKMONGER_E2E_PATIENCE=4 \
    ctest --test-dir "$build" --output-on-failure -j4 -L '^(e2e|wayland)$' -LE '^desktops$' \
    -E '^EndToEnd\.(Wayland\.AsStarted|LongPlaySound\.PipeWire)$'
else
  CLICKMONGER_E2E_PATIENCE=4 ctest --test-dir "$build" --output-on-failure -j2 "${tests[@]}"
fi
