#!/usr/bin/env bash
# Reruns every ratio and peak memory that bench/README.md claims, in one command, and prints them
# as one table: builds the benchmarks, makes or reuses the busy shop's kept file, runs each pair
# with its sides interleaved at random, and the memory figures in fresh processes.
#   bench/run-claims.sh            5 repetitions a side, 3 processes per memory figure
#   bench/run-claims.sh --quick    2 repetitions, 1 process, imports of 20,000 rows
#   options: --rounds N, --memory-rounds N, --only REGEX (claims or programs to run)
# A claim whose benchmarks fail or are missing is reported as FAILED and the rest still run;
# the exit status is then 1. Not part of the tests or of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
scripts/build.sh bench_all >&2
# The busy shop's file is made on first use and kept, keyed by its generator's version.
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/bench_busy_search" --benchmark_filter='^NOTHING$' >/dev/null 2>&1 || true
exec python3 bench/run_claims.py "$@"
