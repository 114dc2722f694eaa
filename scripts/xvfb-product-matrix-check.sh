#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding one product, logs in as
# root, opens the product window, lists and shows the product, adds the colour "Navy" through
# the "+" beside the colour box, then on the size/colour matrix tab adds the colour "Red" and the
# size "M" through the text input box, typing as a user would. Checks that the combo box, the
# lookup table and the matrix hold them. Leaves screenshots in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-product-matrix-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace

# Clicks at a point of the product window (its form's coordinates).
click_at() {
  xdotool mousemove --window "$pwid" "$1" "$2" click 1
  sleep "${3:-1}"
}
# Types a name into the small dialog that has just opened beside the pointer and confirms it
# with Return (the pointer moves into it: without a window manager the keys go where it is).
answer() {
  local box
  box=$(xvfb_opened_window "$pwid") || xvfb_fail "no box opened to type \"$1\" into"
  xdotool mousemove_relative 30 20
  xdotool type --delay 80 "$1"
  xdotool key Return
  xvfb_wait 30 xvfb_window_closed "$box" || xvfb_fail "the box \"$1\" was typed into stayed open"
}

xvfb_start_app
xvfb_quit_app
xvfb_sql "update CompanyPreference set fullScreen = 1;
     insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, MarkDelete, Discontinued)
       values (1, 'TS-RED', 'Red shirt', 'NA', 'NA', 20, 0, 0);
     insert into SearchTable values (1, 0);
     select 1;" >/dev/null

xvfb_start_app
xvfb_login_root
xdotool mousemove 60 32 click 1
pwid=$(xvfb_find_window "^Product Setup$" 60) || xvfb_fail "the product window did not open"
sleep 1
xdotool windowactivate --sync "$pwid" 2>/dev/null || xdotool windowfocus --sync "$pwid"

click_at 313 93            # Show All
click_at 300 145           # the listed product
# A save question from the list (a product counted as edited) is answered No.
if [ "$(xdotool getwindowfocus getwindowname)" != "Product Setup" ]; then
  xdotool key Escape
  sleep 1
fi
click_at 298 530           # "+" beside the colour box
answer "Navy"
xwd -root -silent >"$OUT_DIR/colour-added.xwd"

click_at "${MATRIX_TAB_X:-262}" 322   # the "Size/Color Matrix" tab
click_at 902 649           # New color
answer "Red"
click_at 807 649           # New size
answer "M"
xwd -root -silent >"$OUT_DIR/matrix.xwd"
xvfb_pictures colour-added matrix
xdotool key Escape
sleep 0.5
xvfb_quit_app

navy=$(xvfb_sql "select count(*) from Color where item = 'Navy';")
cells=$(xvfb_sql "select c.Color || '/' || s.Size from MatrixData d join MatrixColor c on c.id = d.ColorID
             join MatrixSize s on s.id = d.SizeID join MatrixProfile p on p.id = d.ProfileID
             where p.ProductID = 1;")
if [ "$navy" = "1" ] && [ "$cells" = "Red/M" ]; then
  echo "xvfb product matrix check: Navy added to the colours, the matrix holds Red/M (screenshots in $OUT_DIR)"
else
  echo "xvfb product matrix check: FAILED, Navy rows: '$navy', matrix cells: '$cells' (see $OUT_DIR)" >&2
  exit 1
fi
