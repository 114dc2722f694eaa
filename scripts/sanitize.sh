#!/usr/bin/env bash
# Builds Tillvik with AddressSanitizer and UndefinedBehaviorSanitizer (float-cast-overflow too,
# every finding fatal) into build-sanitize/ (or $BUILD_DIR) and runs the whole suite there,
# leaks included. Suppressions for third-party libraries only: scripts/sanitize.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build-sanitize}
JOBS=${JOBS:-4}
SUPP="$PWD/scripts/sanitize.supp"
FLAGS="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The test lists are read by running each test program at build time, so the settings hold for
# the build as well as for the run.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$SUPP:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTILLVIK_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$FLAGS" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
# One ctest run (its arguments), with the failed tests run once more when the leak checker's
# own thread crashed and that is all that failed: on a busy machine that thread, which stops the
# process at its end to scan it, now and then crashes ("LeakSanitizer has encountered a fatal
# error") before it checks anything. A finding of either sanitizer fails the run at once.
run_tests() {
  if ctest --test-dir "$BUILD_DIR" -j"$JOBS" --timeout 900 --output-on-failure "$@"; then
    return 0
  fi
  local log="$BUILD_DIR/Testing/Temporary/LastTest.log"
  if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:|\[  FAILED  \]" "$log"; then
    return 1
  fi
  echo "Only the leak checker's own crash failed; running the failed tests again."
  ctest --test-dir "$BUILD_DIR" -j"$JOBS" --timeout 900 --output-on-failure --rerun-failed
}
status=0
run_tests -LE xvfb "$@" || status=1
# The display checks run the program on an X display, whose keyboard library (libxkbcommon-x11)
# hands strndup a name that is not ended by a zero: the strict string checks would stop every
# check at the program's start, in code that is not ours. They run with every other check on.
ASAN_OPTIONS=${ASAN_OPTIONS//:strict_string_checks=1/} run_tests -L xvfb "$@" || status=1
exit $status
