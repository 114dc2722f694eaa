#!/usr/bin/env bash
# Installs the Debian packages Tillvik builds and runs with, and the locales the suite runs under,
# when any is missing.
set -euo pipefail
# libxcb1-dev lets the window placement ask the window manager for its frame. The last two
# lines serve the Xvfb checks: the display, typing and clicking, a clipboard filled by another
# program, keyboard layouts, screenshots, the window manager of the on-screen check and its window properties, the X
# library their bell listener is built with, and the reader of a drawer's pseudo-terminal.
PACKAGES=(build-essential cmake ninja-build pkg-config ccache
          qt6-base-dev qt6-serialport-dev libqt6serialport6 libsqlcipher-dev sqlcipher libssl-dev libxcb1-dev
          libgtest-dev libbenchmark-dev fonts-liberation poppler-utils locales
          xvfb xauth xdotool xclip x11-xkb-utils x11-apps x11-utils netpbm jwm
          libx11-dev python3)
# The suite runs a second time in Swedish; the Arabic and Turkish locales are there for checking
# by hand (Turkish letter case: I and ı, İ and i).
LOCALES=(sv_SE.UTF-8 ar_EG.UTF-8 tr_TR.UTF-8)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
# locale -a spells the codeset "utf8".
have=$(locale -a 2>/dev/null)
for l in "${LOCALES[@]}"; do
  grep -qx "${l%%.*}.utf8" <<<"$have" || $SUDO localedef -i "${l%%.*}" -f UTF-8 "$l"
done
