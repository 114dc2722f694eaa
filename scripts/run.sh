#!/usr/bin/env bash
# Installs what is missing, builds and starts Tillvik. Its data lives in build/Data/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh tillvik
exec "${BUILD_DIR:-build}/tillvik"
