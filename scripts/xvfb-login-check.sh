#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder, types "root", Tab, the root
# password and Return into its login page as a user would, logs out with the Logout button and
# logs in the same way again, and checks that both logins and the logout were logged (user
# events 0, 1, 0 for user 1). Leaves screenshots of the register in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-login-check}

if [ "${1:-}" != "--inside" ]; then
  missing=()
  command -v xdotool >/dev/null || missing+=(xdotool)
  command -v xwd >/dev/null || missing+=(x11-apps)
  command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
  command -v sqlcipher >/dev/null || missing+=(sqlcipher)
  if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
  fi
  BUILD_DIR="$BUILD_DIR" scripts/build.sh tillvik >/dev/null
  mkdir -p "$OUT_DIR"
  OUT_DIR=$(cd "$OUT_DIR" && pwd)
  export BUILD_DIR OUT_DIR
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside
fi

# Inside the virtual display. The run gets its own data folder, database key and root
# password, so nothing secret is written here and no earlier data is touched.
work=$(mktemp -d)
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp "$BUILD_DIR/tillvik" "$work/"
export TILLVIK_DB_KEY="check-$RANDOM-$RANDOM"
export TILLVIK_ROOT_PASSWORD="pw$RANDOM$RANDOM"

"$work/tillvik" >"$OUT_DIR/app.log" 2>&1 &
app_pid=$!

# The register opens on its login page with the focus in the login name field.
wid=$(xdotool search --sync --onlyvisible --class tillvik | head -n 1)
sleep 2
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xwd -root -silent >"$OUT_DIR/before-login.xwd"
type_login() {
  xdotool type --delay 60 "root"
  xdotool key Tab
  xdotool type --delay 60 "$TILLVIK_ROOT_PASSWORD"
  xdotool key Return
  sleep 2
}
type_login
xwd -root -silent >"$OUT_DIR/after-login.xwd"

# The Logout button keeps 19 pixels to the window's right edge and stands 10 to 55 pixels
# below the menu bar, which takes what the window has above the form's 750 pixels.
eval "$(xdotool getwindowgeometry --shell "$wid")"
bar=$((HEIGHT > 750 ? HEIGHT - 750 : 0))
xdotool mousemove --window "$wid" $((WIDTH - 19 - 43)) $((bar + 32)) click 1
sleep 2
xwd -root -silent >"$OUT_DIR/after-logout.xwd"
type_login
xwd -root -silent >"$OUT_DIR/after-second-login.xwd"
for f in before-login after-login after-logout after-second-login; do
  if command -v convert >/dev/null && convert "$OUT_DIR/$f.xwd" "$OUT_DIR/$f.png" 2>/dev/null; then
    rm -f "$OUT_DIR/$f.xwd"
  fi
done

db="$work/Data/DB/data_200801.kbx"
logins=$(sqlcipher "$db" "PRAGMA key='$TILLVIK_DB_KEY';" \
  "select group_concat(EventType, ' ') from (select EventType from UserEvent
   where EventType in (0, 1) and UserID = 1 order by ID);" | tail -n 1)

# Quit as a user would (Ctrl+Q), then make sure the program is gone.
xdotool key ctrl+q 2>/dev/null || true
for _ in $(seq 1 20); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done

if [ "$logins" = "0 1 0" ]; then
  echo "xvfb login check: root logged in, out and in again (screenshots in $OUT_DIR)"
else
  echo "xvfb login check: FAILED, login and logout events for root: '$logins' (see $OUT_DIR)" >&2
  exit 1
fi
