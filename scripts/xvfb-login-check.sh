#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder, types "root", Tab, the root
# password and Return into its login page as a user would, logs out with the Logout button and
# logs in the same way again, and checks that both logins and the logout were logged (user
# events 0, 1, 0 for user 1). Leaves screenshots of the register in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-login-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display, in a data folder of this run.
xvfb_workspace

# The register opens on its login page with the focus in the login name field.
xvfb_start_app
xwd -root -silent >"$OUT_DIR/before-login.xwd"
xvfb_login_root
xwd -root -silent >"$OUT_DIR/after-login.xwd"

# The Logout button keeps 19 pixels to the window's right edge and stands 10 to 55 pixels
# below the menu bar, which takes what the window has above the form's 750 pixels.
eval "$(xdotool getwindowgeometry --shell "$wid")"
bar=$((HEIGHT > 750 ? HEIGHT - 750 : 0))
logouts=$(xvfb_events 1)
xdotool mousemove --window "$wid" $((WIDTH - 19 - 43)) $((bar + 32)) click 1
xvfb_wait 30 xvfb_events_above 1 "$logouts" || xvfb_fail "the logout was not stored"
xwd -root -silent >"$OUT_DIR/after-logout.xwd"
xvfb_login_root
xwd -root -silent >"$OUT_DIR/after-second-login.xwd"
xvfb_pictures before-login after-login after-logout after-second-login

logins=$(xvfb_sql "select group_concat(EventType, ' ') from (select EventType from UserEvent
   where EventType in (0, 1) and UserID = 1 order by ID);")

# Quit as a user would (Ctrl+Q), then make sure the program is gone.
xvfb_quit_app

if [ "$logins" = "0 1 0" ]; then
  echo "xvfb login check: root logged in, out and in again (screenshots in $OUT_DIR)"
else
  echo "xvfb login check: FAILED, login and logout events for root: '$logins' (see $OUT_DIR)" >&2
  exit 1
fi
