#!/usr/bin/env bash
# Where boxes open, on virtual X displays of 1920x1080, 1366x768 and 1024x768 under the jwm
# window manager, logged in as root with the register at the screen's top left. Product Setup,
# moved away from the register where the screen has room, stays there: New Stock and the "Product Saved"
# message of an empty new product open centred over it, and New Stock's own message over New
# Stock; then the sale line dialog, a box of the register, opens centred over the register
# (on the screen that holds the whole register). Company Setup and Reports open centred over the
# register, with the register at the top left and in the middle of the screen and in full
# screen, as far as the screen's work area allows; larger than the screen (Reports on the two
# smaller screens, Company Setup's height on them) with the frame's top left corner and title
# bar on the screen.
# Leaves screenshots in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-box-placement-check}
export XVFB_SCREENS=${XVFB_SCREENS:-"1920x1080x24 1366x768x24 1024x768x24"}
export XVFB_NEEDS="jwm xprop xwdtopnm"

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace
xvfb_start_wm
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
screen="${screen_w}x${screen_h}"
failures=()

# The whole screen, where the windows stand; a window over the register may show black in it.
shoot() {
  xwd -root -silent >"$OUT_DIR/$screen-$1.xwd"
  xvfb_pictures "$screen-$1"
}

# Starts the program, logs in as root and moves the register's frame to the top left; bar is
# what the menu bar takes above the register's form (nothing in full screen).
start_and_login() {
  xvfb_start_app
  xvfb_login_root
  xvfb_move_frame "$wid" 0 0
  read -r _ _ _ reg_h < <(xvfb_content_of "$wid")
  bar=$((reg_h > 750 ? reg_h - 750 : 0))
}

# Opens the back-office window of button $1 (0 Product Setup ... 4 Reports); its id, once shown.
open_back_office() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool mousemove --window "$wid" $((18 + 43 + 90 * $1)) $((bar + 32)) click 1
  xvfb_opened_window
}

# The screen's work area, what jwm's task bar leaves of it: left, top, right and bottom.
work_area() {
  local x y w h
  # A busy window manager may not have set the property yet: the whole screen stands in.
  read -r x y w h _ < <(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',') || true
  if [ -n "${h:-}" ]; then echo "$x $y $((x + w)) $((y + h))"; else echo "0 0 $screen_w $screen_h"; fi
}

# Where the frame of a back-office window $1 by $2 belongs: centred over the register's frame,
# moved inside the work area, its top left corner in it when it is larger than the area.
expected_corner() {
  local w=$1 h=$2 cx cy al at ar ab x y
  read -r cx cy < <(xvfb_frame_centre "$wid")
  read -r al at ar ab < <(work_area)
  x=$((cx - w / 2)) y=$((cy - h / 2))
  [ "$x" -le $((ar - w)) ] || x=$((ar - w))
  [ "$y" -le $((ab - h)) ] || y=$((ab - h))
  [ "$x" -ge "$al" ] || x=$al
  [ "$y" -ge "$at" ] || y=$at
  echo "$x $y"
}

# Where the centre of window $1's frame belongs, by expected_corner for its size.
expected_centre() {
  local left top right bottom ex ey
  read -r left top right bottom < <(xvfb_frame_of "$1")
  read -r ex ey < <(expected_corner $((right - left)) $((bottom - top)))
  echo "$((ex + (right - left) / 2)) $((ey + (bottom - top) / 2))"
}

# Opens the back-office window of button $1 ($2 names it, $3 says where the register is): its
# frame's centre is the register's as far as the work area allows, and its top left corner,
# and so its title bar, is on the screen when it is larger than the screen. Closed after.
check_back_office() {
  local id left top right bottom al at
  if ! id=$(open_back_office "$1"); then
    failures+=("$2 did not open $3")
    return
  fi
  xvfb_settled_near "$2 $3" "xvfb_frame_centre $id" "expected_centre $id" 3
  read -r left top right bottom < <(xvfb_frame_of "$id")
  echo "    ($((right - left))x$((bottom - top)), the register's centre $(xvfb_frame_centre "$wid"))"
  read -r al at _ _ < <(work_area)
  if [ "$left" -lt "$al" ] || [ "$top" -lt "$at" ] || [ "$left" -ge "$screen_w" ] || [ "$top" -ge "$screen_h" ]; then
    failures+=("$2 $3 has its frame at $left,$top..$right,$bottom, its top left corner off the $screen screen")
  fi
  shoot "$(tr ' ' '-' <<<"$2 $3")"
  xvfb_close_window "$id"
  xvfb_wait 30 xvfb_window_closed "$id" || failures+=("$2 did not close $3")
}

# Company Setup and Reports from the register as it stands ($1 says where).
check_setup_and_reports() {
  check_back_office 3 "Company Setup" "$1"
  check_back_office 4 "Reports" "$1"
}

# A first start makes the file; then products to build stock for and to sell.
xvfb_first_start_with_products
start_and_login
echo "$screen:"

# Product Setup moved to the right of the register, where the screen has room for that, with
# its bottom buttons above jwm's task bar on the larger screen.
if [ "$screen_w" -ge 1366 ]; then
  if [ "$screen_w" -ge 1920 ]; then px=905 py=250; else px=340 py=0; fi
  if pid=$(open_back_office 0); then
    # Moved once the program and the manager have placed it.
    xvfb_settled xvfb_frame_of "$pid" >/dev/null
    xvfb_move_frame "$pid" "$px" "$py"
    moved_to=$(xvfb_frame_corner "$pid")
    xvfb_press_build_stock "$pid" jeans
    if sid=$(xvfb_opened_window "$pid"); then
      xvfb_settled_near "New Stock over Product Setup at $px,$py" "xvfb_frame_centre $sid" "xvfb_frame_centre $pid" 3
      xvfb_check_on_screen "$sid" "New Stock"
      shoot new-stock
      # Build with no supplier chosen: New Stock's message, over New Stock.
      read -r _ _ _ st_h < <(xvfb_content_of "$sid")
      xdotool mousemove --window "$sid" $((542 + 49)) $((st_h - 541 + 482 + 10)) click 1
      if mid=$(xvfb_opened_window "$pid $sid"); then
        xvfb_settled_near "New Stock's message" "xvfb_frame_centre $mid" "xvfb_frame_centre $sid" 3
        shoot new-stock-message
        xdotool key Return
        xvfb_wait 30 xvfb_window_closed "$mid" || failures+=("New Stock's message did not close with Return")
      else
        failures+=("no message from Build in New Stock without a supplier")
        shoot new-stock-message
      fi
      # Under load the window manager may hand Alt+F4 on before New Stock has the focus back
      # from its message: the close is asked once more before it counts as refused.
      xvfb_close_window "$sid"
      xvfb_wait 30 xvfb_window_closed "$sid" || { xvfb_close_window "$sid"; xvfb_wait 30 xvfb_window_closed "$sid"; } ||
        failures+=("New Stock did not close")
    else
      failures+=("New Stock did not open from Product Setup at $px,$py")
      shoot new-stock
    fi
    # New Product, then Save: the message of the saved product (the buttons at the window's
    # foot are under the task bar of the smaller screen).
    if [ "$screen_h" -ge 1080 ]; then
      xdotool mousemove --window "$pid" $((15 + 90)) $((pbar + 692 + 10)) click 1
      sleep 0.8
      xdotool mousemove --window "$pid" $((908 + 40)) $((pbar + 692 + 10)) click 1
      if mid=$(xvfb_opened_window "$pid"); then
        xvfb_settled_near "the \"Product Saved\" message of Product Setup at $px,$py" "xvfb_frame_centre $mid" "xvfb_frame_centre $pid" 3
        shoot product-saved
        xdotool key Return
        xvfb_wait 30 xvfb_window_closed "$mid" || failures+=("the \"Product Saved\" message did not close with Return")
      else
        failures+=("no message after saving a new product")
        shoot product-saved
      fi
    fi
    # Where the user put it, it stays: the program never places a window again once moved.
    at=$(xvfb_frame_corner "$pid")
    [ "$at" = "$moved_to" ] || failures+=("Product Setup moved to $moved_to went back to $at")
    xvfb_close_window "$pid" Escape
    xvfb_wait 30 xvfb_window_closed "$pid" || failures+=("Product Setup did not close with Escape")
  else
    failures+=("Product Setup did not open")
  fi
fi
# The register's own box, after the product window's: over the register, where the screen
# holds the whole register (on the smaller ones its foot is below the screen).
if [ "$screen_h" -ge 1080 ]; then
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool mousemove --window "$wid" 700 $((bar + 120)) click 1
  xdotool key ctrl+a
  xdotool type --delay 60 "teacup"
  xdotool key Return
  if lid=$(xvfb_find_window '^Teacup$' 30); then
    xvfb_settled_near "the line dialog over the register" "xvfb_frame_centre $lid" "xvfb_frame_centre $wid" 3
    shoot line-dialog
    xvfb_close_window "$lid" Escape
    xvfb_wait 30 xvfb_window_closed "$lid" || failures+=("the line dialog did not close with Escape")
  else
    failures+=("no line dialog for the teacup")
  fi
fi

check_setup_and_reports "with the register windowed at the top left"
# The register in the middle of the screen, where the larger screen has room to centre both.
read -r left top right bottom < <(xvfb_frame_of "$wid")
mx=$(((screen_w - (right - left)) / 2)) my=$(((screen_h - (bottom - top)) / 2))
if [ "$mx" -gt 0 ] || [ "$my" -gt 0 ]; then
  xvfb_move_frame "$wid" $((mx > 0 ? mx : 0)) $((my > 0 ? my : 0))
  check_setup_and_reports "with the register windowed in the middle"
fi
xvfb_quit_app

# In full screen.
xvfb_sql "update CompanyPreference set fullScreen = 1; select 1;" >/dev/null
xvfb_start_app
xvfb_login_root
bar=0
check_setup_and_reports "over the register in full screen"
xvfb_quit_app

xvfb_report "boxes of Product Setup opened over it, the register's over the register, and Company Setup and Reports centred over the register with their title bars on the $screen screen"
