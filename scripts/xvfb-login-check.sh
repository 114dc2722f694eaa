#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder, types "root", Tab, the root
# password and Return into its login page as a user would, and checks that the login was logged
# (user event 0 for user 1). Leaves a screenshot of the register after the login in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-login-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display, in a data folder of this run.
xvfb_workspace

"$work/tillvik" >"$OUT_DIR/app.log" 2>&1 &
app_pid=$!

# The register opens on its login page with the focus in the login name field.
wid=$(xdotool search --sync --onlyvisible --class tillvik | head -n 1)
sleep 2
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xwd -root -silent >"$OUT_DIR/before-login.xwd"
xdotool type --delay 60 "root"
xdotool key Tab
xdotool type --delay 60 "$TILLVIK_ROOT_PASSWORD"
xdotool key Return
sleep 2
xwd -root -silent >"$OUT_DIR/after-login.xwd"
xvfb_pictures before-login after-login

logins=$(sqlcipher "$db" "PRAGMA key='$TILLVIK_DB_KEY';" \
  "select count(*) from UserEvent where EventType = 0 and UserID = 1;" | tail -n 1)

# Quit as a user would (Ctrl+Q), then make sure the program is gone.
xdotool key ctrl+q 2>/dev/null || true
for _ in $(seq 1 20); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done

if [ "$logins" = "1" ]; then
  echo "xvfb login check: root logged in (screenshots in $OUT_DIR)"
else
  echo "xvfb login check: FAILED, login events for root: '$logins' (see $OUT_DIR)" >&2
  exit 1
fi
