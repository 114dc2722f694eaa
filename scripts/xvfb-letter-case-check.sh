#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder, logs in as root, types a
# Swedish word in capitals ("SMÖRGÅSBORD") into the product search as a cashier would, sells the
# one product it finds (stored as "Smörgåsbord napkins") by confirming the line dialog with two
# Returns, and checks that the sale line holds its unit of stock. Leaves screenshots of the line
# dialog and of the register with the line in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-letter-case-check}
export XVFB_NEEDS="setxkbmap"

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display.
xvfb_workspace
xvfb_start_app
shot() {
  xwd -root -silent >"$OUT_DIR/$1.xwd"
  xvfb_pictures "$1"
}

# The product to find, and another whose words hold the same letters without their marks.
xvfb_sql "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable) values (1, '', 'SB1', 'Smörgåsbord napkins', 1.5, 4.25, 1, 0, 0, 0),
       (2, '', 'SB2', 'Smorgasbord plates', 2.0, 6.00, 1, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0), (2, 0);
     insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values
       (1, 1, 5, 5, 1.5, 0), (2, 2, 5, 5, 2.0, 0);" >/dev/null

xvfb_login_root

# The focus is in the product search after the login: one hit is sold at once. The keyboard is a
# Swedish shop's, with keys for Å, Ä and Ö: a letter without a key would be typed through a key
# mapped for it on the fly, which a busy program may read before the new mapping and lose.
setxkbmap -layout se
xdotool type --delay 80 "SMÖRGÅSBORD"
sleep 0.5
xdotool key Return
if ! xvfb_find_window 'napkins' >/dev/null; then
  shot no-dialog
  echo "xvfb letter case check: FAILED, no line dialog for the typed word (see $OUT_DIR)" >&2
  exit 1
fi
shot line-dialog
xvfb_confirm_line_dialog 'napkins'
shot sale-line

held=$(xvfb_sql "select group_concat(ID || ':' || itemOnHold, ' ') from Inventory order by ID;")
xvfb_quit_app

if [ "$held" = "1:1 2:0" ]; then
  echo "xvfb letter case check: the Swedish word typed in capitals sold its product (screenshots in $OUT_DIR)"
else
  echo "xvfb letter case check: FAILED, units held: '$held' (see $OUT_DIR)" >&2
  exit 1
fi
