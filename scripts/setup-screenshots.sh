#!/usr/bin/env bash
# Screenshots of the user setup window and the import preview on a virtual X display: runs the
# window tests that grab them, with Qt's X11 platform, and leaves the PNG files in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/test-artifacts}
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)" >&2; exit 1; }
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j4 --target tests_setup >/dev/null
mkdir -p "$OUT_DIR"
OUT_DIR=$(cd "$OUT_DIR" && pwd)
TILLVIK_TEST_ARTIFACTS="$OUT_DIR" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$BUILD_DIR/tests/tests_setup" --gtest_filter='*Screenshot*'
ls -1 "$OUT_DIR"/user-window*.png "$OUT_DIR"/import-preview*.png
