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
# jwm rather than openbox: openbox brings Ghostscript's fonts, which would then stand for
# Helvetica in place of the Liberation fonts the program is measured with.
export XVFB_NEEDS="jwm xprop xwdtopnm"

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace
jwm >>"$OUT_DIR/wm.log" 2>&1 &
wm_pid=$!
trap 'if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi; kill "$wm_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 40); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.25
done

read -r screen_w screen_h < <(xdotool getdisplaygeometry)
failures=()

# Where the X server has a window's content (left top width height), and the manager's frame
# extents around it (left right top bottom). xdotool's own position of a framed window counts
# the extents twice, so the content's place comes from xwininfo.
content_of() {
  xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/^ *Width: *//p; s/^ *Height: *//p' | tr '\n' ' '
  echo
}
extents_of() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  if [ -n "$extents" ]; then tr ',' ' ' <<<"$extents"; else echo "0 0 0 0"; fi
}
# Left, top, right and bottom of a window's frame on the root window.
frame_of() {
  local x y w h l r t b
  read -r x y w h < <(content_of "$1")
  read -r l r t b < <(extents_of "$1")
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}
frame_corner() {
  local left top right bottom
  read -r left top right bottom < <(frame_of "$1")
  echo "$left $top"
}
frame_centre() {
  local left top right bottom
  read -r left top right bottom < <(frame_of "$1")
  echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
# Moves the register's frame to $1,$2 (xdotool places the content there).
move_register() {
  local l r t b
  read -r l r t b < <(extents_of "$wid")
  xdotool windowmove --sync "$wid" $(($1 + l)) $(($2 + t)) 2>/dev/null || xdotool windowmove "$wid" $(($1 + l)) $(($2 + t))
}

# Fails the check when the window's frame leaves the screen.
check_on_screen() {
  local id=$1 what=$2 left top right bottom
  read -r left top right bottom < <(frame_of "$id")
  if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt "$screen_w" ] || [ "$bottom" -gt "$screen_h" ]; then
    failures+=("$what at $left,$top..$right,$bottom on ${screen_w}x${screen_h}")
  else
    echo "  $what: $left,$top..$right,$bottom"
  fi
}

# The program's window that is shown besides the register (and the windows named in $1),
# waiting up to ten seconds for it.
opened_window() {
  local id
  for _ in $(seq 1 40); do
    for id in $(xdotool search --onlyvisible --class tillvik 2>/dev/null); do
      if [ "$id" != "$wid" ] && [[ " ${1:-} " != *" $id "* ]] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.25
  done
  return 1
}

# A first start makes the file; then a product to build stock for.
xvfb_start_app
xvfb_quit_app
xvfb_sql "insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, MarkDelete, Discontinued)
            values (1, 'JN-01', 'Blue jeans', 'Blue', '32', 60, 0, 0);
          insert into SearchTable values (1, 0);
          insert into Product (ID, ProductCode, Description, SellingPrice, Inventoried, MarkDelete, Discontinued)
            values (2, 'TC-01', 'Teacup', 4, 1, 0, 0);
          insert into SearchTable values (2, 0);
          insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values (1, 2, 9, 9, 1, 0);
          update PosSetting set ShowDiscountButton = 1;
          select 1;" >/dev/null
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

# Closes a window with the key given (Escape), or else through the window manager, as by its
# close box.
close_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool key "${2:-alt+F4}" 2>/dev/null || true
  sleep 0.5
}

window_closed() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# The six back-office buttons of a manager stand at 18 + 90 * n in the top bar.
titles=("Product Setup" "Supplier Setup" "Manage P.O." "Company Setup" "Reports" "User Setup")
for place in "0 0" "$((screen_w - 1100)) $((screen_h - 820))"; do
  read -r px py <<<"$place"
  move_register "$px" "$py"
  sleep 0.5
  check_on_screen "$wid" "register moved to $px,$py"
  for n in "${!titles[@]}"; do
    title=${titles[$n]}
    xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
    xdotool mousemove --window "$wid" $((18 + 43 + 90 * n)) $((bar + 32)) click 1
    if ! bid=$(opened_window); then
      failures+=("\"$title\" did not open with the register at $px,$py")
      shoot
      continue
    fi
    sleep 0.8
    # A product window left open by the last Escape would be found here in place of a new one.
    if [ "$n" -lt 3 ] && [ "$(xdotool getwindowname "$bid")" != "$title" ]; then
      failures+=("\"$title\" did not open anew with the register at $px,$py")
    fi
    check_on_screen "$bid" "\"$title\" with the register at $px,$py"
    shoot
    # The product window's three pages close with Escape, so the next of them must open anew.
    if [ "$n" -lt 3 ]; then key=Escape; else key=alt+F4; fi
    close_window "$bid" "$key"
    # On a loaded machine a close can take seconds, or its key can come before the window has
    # the focus: the next window opened must not find this one still there.
    if ! xvfb_wait 10 window_closed "$bid"; then
      close_window "$bid" "$key"
      xvfb_wait 20 window_closed "$bid" || failures+=("\"$title\" did not close with the register at $px,$py")
    fi
  done
done
# New Stock, opened from the product window over the register near the bottom right corner:
# the product found by a word and clicked, its Inventory tab, its Build Stock button.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" $((18 + 43)) $((bar + 32)) click 1
if pid=$(opened_window); then
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$pid" | sed -n 's/^HEIGHT=/pw_h=/p')"
  pbar=$((pw_h - 725))
  xdotool windowactivate --sync "$pid" 2>/dev/null || true
  xdotool type --delay 80 "jeans"
  sleep 1.5
  xdotool mousemove --window "$pid" 300 $((pbar + 155)) click 1
  sleep 1
  xdotool mousemove --window "$pid" 200 $((pbar + 318)) click 1
  sleep 0.5
  xdotool mousemove --window "$pid" 451 $((pbar + 637)) click 1
  if sid=$(opened_window "$pid"); then
    sleep 2
    check_on_screen "$sid" "\"New Stock\" over the product window"
    shoot
    close_window "$sid"
  else
    failures+=("\"New Stock\" did not open from the product window")
    shoot
  fi
  close_window "$pid"
else
  failures+=("the product window did not open for New Stock")
fi

# Fails the check unless the points $2 and $3 ("x y") lie within $4 pixels (2 unless given) of
# each other.
near() {
  local ax ay bx by d=${4:-2}
  read -r ax ay <<<"$2"
  read -r bx by <<<"$3"
  if [ $((ax - bx)) -lt -$d ] || [ $((ax - bx)) -gt $d ] || [ $((ay - by)) -lt -$d ] || [ $((ay - by)) -gt $d ]; then
    failures+=("$1 at $2, not at $3")
  else
    echo "  $1: at $2"
  fi
}

# The sale line dialog for a teacup typed into the register's search; its id, once shown.
open_line_dialog() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool mousemove --window "$wid" 700 $((bar + 120)) click 1
  xdotool key ctrl+a
  xdotool type --delay 60 "teacup"
  xdotool key Return
  xvfb_find_window '^Teacup$' 10
}
# Its first showing, where the register was left: a window shown for the first time is placed
# before the manager has framed it, so only the later showings are measured.
if lid=$(open_line_dialog); then
  sleep 0.8
  close_window "$lid" Escape
  xvfb_wait 10 window_closed "$lid" || failures+=("the line dialog did not close with Escape")
fi
preset_offsets=()
for place in "420 170" "700 240"; do
  read -r px py <<<"$place"
  move_register "$px" "$py"
  sleep 0.5
  read -r rx ry _ < <(content_of "$wid")
  # The same line dialog shown again, centred over the register; Escape cancels it.
  if lid=$(open_line_dialog); then
    sleep 0.8
    near "the line dialog with the register at $px,$py" "$(frame_centre "$lid")" "$(frame_centre "$wid")"
    shoot
    close_window "$lid" Escape
    xvfb_wait 10 window_closed "$lid" || failures+=("the line dialog did not close with Escape")
  else
    failures+=("no line dialog with the register at $px,$py")
  fi
  # The discount page, then its first preset, "Empty": the box beside the button.
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool mousemove --window "$wid" $((396 + 31)) $((bar + 525 + 9)) click 1
  sleep 0.5
  xdotool mousemove --window "$wid" $((139 + 37)) $((bar + 524 + 11)) click 1
  if did=$(opened_window); then
    sleep 0.5
    # The register's layout may shift its controls a few pixels from their designed place.
    read -r bx by < <(frame_corner "$did")
    near "the preset box with the register at $px,$py" "$bx $by" "$((rx + 139 + 10)) $((ry + bar + 524))" 8
    preset_offsets+=("$((bx - rx)) $((by - ry))")
    shoot
    close_window "$did" Escape
    xvfb_wait 10 window_closed "$did" || failures+=("the preset box did not close with Escape")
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
if rid=$(opened_window); then
  sleep 1
  read -r rep_x rep_y _ rep_h < <(content_of "$rid")
  rbar=$((rep_h - 744))
  xdotool mousemove --window "$rid" $((955 + 50)) $((rbar + 192 + 11)) click 1
  if cid=$(xvfb_find_window '^Choose a Date$' 10); then
    sleep 0.8
    near "the start date's picker" "$(frame_corner "$cid")" "$((rep_x + 955 - 100)) $((rep_y + rbar + 192 + 100))"
    check_on_screen "$cid" "the start date's picker"
    shoot
    close_window "$cid"
  else
    failures+=("no date picker from the start date")
  fi
  close_window "$rid"
else
  failures+=("Reports did not open for its date picker")
fi
xvfb_quit_app

xvfb_report "the register states its minimum size, every back-office window opened wholly on the ${screen_w}x${screen_h} screen, and the boxes opened beside their controls or centred over the moved register"
