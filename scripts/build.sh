#!/usr/bin/env bash
# Configures and builds Tillvik in Release into build/ (or $BUILD_DIR); arguments name targets.
# BUILD_JOBS caps the parallel compiles (all cores by default), for builds that share a machine.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# Paths below the checkout are hashed relative to it, so clones in other folders share ccache hits.
export CCACHE_BASEDIR="$PWD"
# One build at a time in a folder: two cmake or ninja runs side by side would spoil its state.
mkdir -p "$BUILD_DIR"
exec 9>"$BUILD_DIR/.build.lock"
flock 9
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j"${BUILD_JOBS:-$(nproc)}" --target "$@"
else
  cmake --build "$BUILD_DIR" -j"${BUILD_JOBS:-$(nproc)}"
fi
