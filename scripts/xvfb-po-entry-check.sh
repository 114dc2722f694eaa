#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding a supplier and a
# product, logs in as root, opens the product window, goes to "Produce P.O." and enters a
# purchase order as a user would: New PO, a search word, Return to pick the product, a
# quantity and Return to add the line, the supplier's name, Save, and No to the print
# question. Checks that the order and its line were stored. Leaves screenshots in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-po-entry-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace



xvfb_start_app
xvfb_quit_app
xvfb_sql "update CompanyPreference set fullScreen = 1;
     insert into SupplierInfo (ID, SupplierName, ContactPersonFirstName) values (50, 'Acme Supply', 'Ann');
     insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, Cost, MarkDelete, Discontinued)
       values (1, 'JN-01', 'Blue jeans', 'Blue', '32', 60, 21.5, 0, 0);
     insert into SearchTable values (1, 0);
     select 1;" >/dev/null

xvfb_start_app
xvfb_login_root
xdotool mousemove 60 32 click 1
pwid=$(xdotool search --sync --onlyvisible --name "Product Setup" | head -n 1)
sleep 1
xdotool windowactivate --sync "$pwid" 2>/dev/null || xdotool windowfocus --sync "$pwid"
# "Produce P.O." in the window's top bar, then New PO.
xdotool mousemove --window "$pwid" 241 27 click 1
sleep 1
xdotool mousemove --window "$pwid" 657 674 click 1
sleep 0.5
xdotool type --delay 80 "jeans"
sleep 1.5
# Return selects the first result; Return in the list picks it and moves to the quantity.
xdotool key Return
sleep 0.3
xdotool key Return
sleep 0.3
xdotool type --delay 80 "3"
xdotool key Return
sleep 0.5
xdotool mousemove --window "$pwid" 286 462 click 1
xdotool type --delay 60 "Acme Supply"
sleep 0.5
xwd -root -silent >"$OUT_DIR/before-save.xwd"
xdotool mousemove --window "$pwid" 923 674 click 1
sleep 1
xwd -root -silent >"$OUT_DIR/print-question.xwd"
xdotool key Escape
sleep 0.5
xvfb_pictures before-save print-question
xvfb_quit_app

order=$(xvfb_sql "select supplierID || '|' || supplierName || '|' || status from PO;")
line=$(xvfb_sql "select productID || '|' || quantity || '|' || price from POItem;")
if [ "$order" = "50|Acme Supply|0" ] && [ "$line" = "1|3|21.5" ]; then
  echo "xvfb purchase order check: an order for Acme Supply with 3 x JN-01 was stored (screenshots in $OUT_DIR)"
else
  echo "xvfb purchase order check: FAILED, order '$order', line '$line' (see $OUT_DIR)" >&2
  exit 1
fi
