#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder, logs in as root, types a word
# and Return into the product search as a cashier would, confirms the line dialog with two
# Returns, and checks that the sale line holds its unit of stock. Leaves screenshots of the line
# dialog and of the register with the line in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-sale-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display. line-dialog-window is the dialog by itself: a display without a
# window manager may leave it black in the whole-screen shot.
xvfb_workspace
xvfb_start_app
shot() {
  xwd -root -silent >"$OUT_DIR/$1.xwd"
  if command -v convert >/dev/null && convert "$OUT_DIR/$1.xwd" "$OUT_DIR/$1.png" 2>/dev/null; then
    rm -f "$OUT_DIR/$1.xwd"
  fi
}


# One product with a layer of five units, found by its description.
xvfb_sql "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable) values (1, '', 'TC1', 'Teacup', 1.5, 4.25, 1, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0);
     insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values (1, 1, 5, 5, 1.5, 0);" \
  >/dev/null

xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xvfb_login_root

# The focus is in the product search after the login: one hit is sold at once.
xdotool type --delay 60 "teacup"
xdotool key Return
# The line dialog is titled with the product's description.
dialog=$(xvfb_find_window '^Teacup$' || true)
if [ -z "$dialog" ]; then
  echo "xvfb sale check: FAILED, no line dialog (see $OUT_DIR)" >&2
  exit 1
fi
shot line-dialog
xwd -id "$dialog" -silent >"$OUT_DIR/line-dialog-window.xwd"
xvfb_confirm_line_dialog '^Teacup$'
shot sale-line

held=$(xvfb_sql "select itemOnHold from Inventory where ID = 1;")
xdotool key ctrl+q 2>/dev/null || true
sleep 1
xdotool key Return 2>/dev/null || true
for _ in $(seq 1 20); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done

if [ "$held" = "1" ]; then
  echo "xvfb sale check: the line holds its unit (screenshots in $OUT_DIR)"
else
  echo "xvfb sale check: FAILED, units held: '$held' (see $OUT_DIR)" >&2
  exit 1
fi
