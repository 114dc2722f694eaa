#!/usr/bin/env bash
# Starts Tillvik on a 1920x1080 virtual X display under a light window manager (jwm), logs
# in as root and opens each back-office window with its button on the register, with the
# register first at the screen's top left and then near its bottom right corner. Each window,
# its frame included (xdotool geometry and the manager's frame extents), must lie wholly on
# the screen; the register must state its minimum size to the window manager. Then, with the
# register moved twice away from the corner: the sale line dialog, shown again rather than made
# anew, opens centred over the register each time; the discount preset box opens beside its
# button each time; Reports' date picker opens below its field. Leaves a screenshot of every
# window in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-windows-on-screen-check}
export XVFB_SCREEN=1920x1080x24
export XVFB_NEEDS="jwm xprop xwdtopnm"

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace
xvfb_start_wm

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
failures=()

# A first start makes the file; then products to build stock for and to sell.
xvfb_first_start_with_products "update PosSetting set ShowDiscountButton = 1;"
xvfb_start_app
xvfb_login_root
hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
if ! grep -q "program specified minimum size: 1024 by" <<<"$hints"; then
  failures+=("the register states no minimum size of 1024 wide: $hints")
fi

# The register's content is 1024x750 at its first start; what is above it is the menu bar.
eval "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=/reg_h=/p')"
bar=$((reg_h - 750))

# A screenshot of the whole screen, numbered in order.
shot=0
shoot() {
  shot=$((shot + 1))
  xwd -root -silent >"$OUT_DIR/window-$shot.xwd"
  xvfb_pictures "window-$shot"
}

# The six back-office buttons of a manager stand at 18 + 90 * n in the top bar.
titles=("Product Setup" "Supplier Setup" "Manage P.O." "Company Setup" "Reports" "User Setup")
for place in "0 0" "$((screen_w - 1100)) $((screen_h - 820))"; do
  read -r px py <<<"$place"
  xvfb_move_frame "$wid" "$px" "$py"
  xvfb_check_on_screen "$wid" "register moved to $px,$py"
  for n in "${!titles[@]}"; do
    title=${titles[$n]}
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
    xdotool mousemove --window "$wid" $((18 + 43 + 90 * n)) $((bar + 32)) click 1
    if ! bid=$(xvfb_opened_window); then
      failures+=("\"$title\" did not open with the register at $px,$py")
      shoot
      continue
    fi
    sleep 0.8
    # A product window left open by the last Escape would be found here in place of a new one.
    if [ "$n" -lt 3 ] && [ "$(xdotool getwindowname "$bid")" != "$title" ]; then
      failures+=("\"$title\" did not open anew with the register at $px,$py")
    fi
    xvfb_check_on_screen "$bid" "\"$title\" with the register at $px,$py"
    shoot
    # The product window's three pages close with Escape, so the next of them must open anew.
    if [ "$n" -lt 3 ]; then key=Escape; else key=alt+F4; fi
    xvfb_close_window "$bid" "$key"
    # On a loaded machine a close can take seconds, or its key can come before the window has
    # the focus: the next window opened must not find this one still there.
    if ! xvfb_wait 30 xvfb_window_closed "$bid"; then
      xvfb_close_window "$bid" "$key"
      xvfb_wait 30 xvfb_window_closed "$bid" || failures+=("\"$title\" did not close with the register at $px,$py")
    fi
  done
done
# New Stock, opened from the product window over the register near the bottom right corner:
# the product found by a word and clicked, its Inventory tab, its Build Stock button.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" $((18 + 43)) $((bar + 32)) click 1
if pid=$(xvfb_opened_window); then
  sleep 1
  xvfb_press_build_stock "$pid" jeans
  if sid=$(xvfb_opened_window "$pid"); then
    sleep 2
    xvfb_check_on_screen "$sid" "\"New Stock\" over the product window"
    shoot
    xvfb_close_window "$sid"
  else
    failures+=("\"New Stock\" did not open from the product window")
    shoot
  fi
  xvfb_close_window "$pid"
else
  failures+=("the product window did not open for New Stock")
fi

# The sale line dialog for a teacup typed into the register's search; its id, once shown.
open_line_dialog() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool mousemove --window "$wid" 700 $((bar + 120)) click 1
  xdotool key ctrl+a
  xdotool type --delay 60 "teacup"
  xdotool key Return
  xvfb_find_window '^Teacup$' 30
}
# Its first showing, where the register was left: a window shown for the first time is placed
# before the manager has framed it, so only the later showings are measured.
if lid=$(open_line_dialog); then
  sleep 0.8
  xvfb_close_window "$lid" Escape
  xvfb_wait 30 xvfb_window_closed "$lid" || failures+=("the line dialog did not close with Escape")
fi
preset_offsets=()
for place in "420 170" "700 240"; do
  read -r px py <<<"$place"
  xvfb_move_frame "$wid" "$px" "$py"
  read -r rx ry _ < <(xvfb_content_of "$wid")
  # The same line dialog shown again, centred over the register; Escape cancels it.
  if lid=$(open_line_dialog); then
    xvfb_settled_near "the line dialog with the register at $px,$py" "xvfb_frame_centre $lid" "xvfb_frame_centre $wid"
    shoot
    xvfb_close_window "$lid" Escape
    xvfb_wait 30 xvfb_window_closed "$lid" || failures+=("the line dialog did not close with Escape")
  else
    failures+=("no line dialog with the register at $px,$py")
  fi
  # The discount page, then its first preset, "Empty": the box beside the button.
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool mousemove --window "$wid" $((396 + 31)) $((bar + 525 + 9)) click 1
  sleep 0.5
  xdotool mousemove --window "$wid" $((139 + 37)) $((bar + 524 + 11)) click 1
  if did=$(xvfb_opened_window); then
    # The register's layout may shift its controls a few pixels from their designed place.
    xvfb_settled_near "the preset box with the register at $px,$py" "xvfb_frame_corner $did" "echo $((rx + 139 + 10)) $((ry + bar + 524))" 8
    read -r bx by < <(xvfb_frame_corner "$did")
    preset_offsets+=("$((bx - rx)) $((by - ry))")
    shoot
    xvfb_close_window "$did" Escape
    xvfb_wait 30 xvfb_window_closed "$did" || failures+=("the preset box did not close with Escape")
  else
    failures+=("no preset box with the register at $px,$py")
  fi
  xdotool mousemove --window "$wid" $((396 + 31)) $((bar + 525 + 9)) click 1
  sleep 0.3
done
if [ ${#preset_offsets[@]} -eq 2 ] && [ "${preset_offsets[0]}" != "${preset_offsets[1]}" ]; then
  failures+=("the preset box lay at ${preset_offsets[0]} and then at ${preset_offsets[1]} from the register's corner")
fi
# Reports, over the register where it was left: the picker of the start date below its field.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" $((18 + 43 + 90 * 4)) $((bar + 32)) click 1
if rid=$(xvfb_opened_window); then
  sleep 1
  read -r rep_x rep_y _ rep_h < <(xvfb_content_of "$rid")
  rbar=$((rep_h - 744))
  xdotool mousemove --window "$rid" $((955 + 50)) $((rbar + 192 + 11)) click 1
  if cid=$(xvfb_find_window '^Choose a Date$' 30); then
    xvfb_settled_near "the start date's picker" "xvfb_frame_corner $cid" "echo $((rep_x + 955 - 100)) $((rep_y + rbar + 192 + 100))"
    xvfb_check_on_screen "$cid" "the start date's picker"
    shoot
    xvfb_close_window "$cid"
  else
    failures+=("no date picker from the start date")
  fi
  xvfb_close_window "$rid"
else
  failures+=("Reports did not open for its date picker")
fi
xvfb_quit_app

xvfb_report "the register states its minimum size, every back-office window opened wholly on the ${screen_w}x${screen_h} screen, and the boxes opened beside their controls or centred over the moved register"
