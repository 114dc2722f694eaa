# Shared start of the Xvfb check scripts (sourced): installs the tools they use when missing,
# builds the program, and runs the calling script again inside a virtual display with
# BUILD_DIR and OUT_DIR exported. Returns only when already inside the display.
xvfb_enter() {
  local script=$1 mode=${2:-}
  [ "$mode" = "--inside" ] && return 0
  local missing=()
  command -v xdotool >/dev/null || missing+=(xdotool)
  command -v xwd >/dev/null || missing+=(x11-apps)
  command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
  command -v sqlcipher >/dev/null || missing+=(sqlcipher)
  if [ ${#missing[@]} -gt 0 ]; then
    local SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
  fi
  BUILD_DIR="$BUILD_DIR" scripts/build.sh tillvik >/dev/null
  mkdir -p "$OUT_DIR"
  OUT_DIR=$(cd "$OUT_DIR" && pwd)
  export BUILD_DIR OUT_DIR
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$script" --inside
}

# Inside the display: a data folder, database key and root password of this run only (nothing
# secret is written to the repository and no earlier data is touched), and the program started
# there. Sets work and app_pid; the program is ended and the folder removed on exit.
xvfb_start_app() {
  work=$(mktemp -d)
  app_pid=""
  trap 'if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi; rm -rf "$work"' EXIT
  cp "$BUILD_DIR/tillvik" "$work/"
  export TILLVIK_DB_KEY="check-$RANDOM-$RANDOM"
  export TILLVIK_ROOT_PASSWORD="pw$RANDOM$RANDOM"
  "$work/tillvik" >"$OUT_DIR/app.log" 2>&1 &
  app_pid=$!
}
