#!/usr/bin/env bash
# Installs the Debian packages Tillvik builds and runs with, when any is missing.
set -euo pipefail
PACKAGES=(build-essential cmake ninja-build pkg-config ccache
          qt6-base-dev qt6-serialport-dev libqt6serialport6 libsqlcipher-dev sqlcipher libssl-dev
          libgtest-dev libbenchmark-dev fonts-liberation xvfb xauth poppler-utils)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
