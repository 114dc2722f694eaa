#!/usr/bin/env bash
# Builds every benchmark and runs each program once on small shops (TILLVIK_BENCH_SMOKE), each of
# its benchmarks for one round (those with a fixed number of rounds for theirs): a smoke run
# showing that every benchmark still runs and passes its own checks. No time is judged. A
# program that fails a check, crashes or runs past its time limit is printed with its output,
# and the script then ends with status 1 (after the others ran).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
scripts/build.sh bench_all
export QT_QPA_PLATFORM=offscreen TILLVIK_BENCH_SMOKE=1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
for source in bench/*.cpp; do
  program=bench_$(basename "$source" .cpp)
  started=$SECONDS
  code=0
  timeout 300 "$BUILD_DIR/bench/$program" --benchmark_min_time=0 >"$log" 2>&1 || code=$?
  if [ $code -eq 0 ]; then
    echo "ok      $program ($((SECONDS - started)) s)"
  else
    echo "FAILED  $program ($((SECONDS - started)) s, exit $code):"
    sed 's/^/    /' "$log"
    status=1
  fi
done
exit $status
