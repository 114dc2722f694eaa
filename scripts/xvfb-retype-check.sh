#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding one product that takes
# no discount, logs in as root and retypes numbers as a cashier does, with clicks and keys:
# a click on the line dialog's disabled Discount followed by "2,5%" must leave the line at one
# unit; the product's price retyped with a click, Ctrl+A and new digits, and New Stock's
# quantity typed as 35 and retyped as 7 the same way, must be stored as typed. Leaves
# screenshots in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-retype-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display: a data folder, key and root password of this run only.
xvfb_workspace

# A first start makes the file; then the product, a supplier and full screen (no menu bars, so
# the controls stand where the forms put them).
: >"$OUT_DIR/app.log"
xvfb_start_app
xvfb_quit_app
xvfb_sql "update CompanyPreference set fullScreen = 1;
     insert into SupplierInfo (ID, SupplierName) values (9, 'Acme');
     insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable, allowMarkUp, allowMarkDown)
       values (1, '', 'TC1', 'Teacup', 1.5, 39, 1, 0, 0, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0);
     insert into Inventory (ID, ProductID, SupplierName, OriginalQty, Balance, Cost, itemOnHold)
       values (1, 1, 'Acme', 50, 50, 1.5, 0);
     select 1;" >/dev/null

failures=()
xvfb_start_app
xvfb_login_root

# The sale: one hit is sold at once and its line dialog opens with the focus in Quantity. A click
# on the disabled Discount, then "2,5%": the keys must not reach Quantity. Done keeps one unit.
xdotool type --delay 60 "teacup"
xdotool key Return
if dialog=$(xvfb_find_window '^Teacup$' 60); then
  xdotool mousemove --window "$dialog" 430 413 click 1
  sleep 0.5
  xdotool type --delay 80 "2,5%"
  sleep 0.5
  xvfb_shot disabled-discount
  # The dialog by itself: a display without a window manager may leave it black in the whole shot.
  xwd -id "$dialog" -silent >"$OUT_DIR/disabled-discount-dialog.xwd"
  xdotool mousemove --window "$dialog" 532 555 click 1
  xvfb_wait 30 xvfb_window_gone '^Teacup$' || failures+=("Done left the line dialog open")
else
  failures+=("no line dialog for the sale")
fi
held=$(xvfb_sql_await "select itemOnHold from Inventory where ID = 1;" 1)
[ "$held" = "1" ] || failures+=("the line holds '$held' units after a click on the disabled discount and \"2,5%\"")

# The product window: the product found and clicked, its price clicked, Ctrl+A, 41, Save.
if xvfb_open_product_setup; then
  xdotool type --delay 80 "teacup"
  sleep 1.5
  xdotool mousemove --window "$pwid" 300 155 click 1
  sleep 1
  xdotool mousemove --window "$pwid" 500 417 click 1
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 80 "41"
  sleep 0.3
  xvfb_shot price-retyped
  xdotool mousemove --window "$pwid" 948 702 click 1
  sleep 1
  xdotool key Return # "Product Saved"
  price=$(xvfb_sql_await "select SellingPrice from Product where ID = 1;" 41.0)
  [ "$price" = "41.0" ] || [ "$price" = "41" ] || failures+=("the price retyped as 41 is stored as '$price'")

  # New Stock from the Inventory tab: Qty clicked, Ctrl+A, 35; clicked again, Ctrl+A, 7; Build.
  xdotool mousemove --window "$pwid" 200 318 click 1
  sleep 0.5
  xdotool mousemove --window "$pwid" 451 637 click 1
  if sid=$(xvfb_find_window "^New Stock$" 60); then
    sleep 1.5
    for qty in 35 7; do
      xdotool mousemove --window "$sid" 424 388 click 1
      sleep 0.3
      xdotool key ctrl+a
      xdotool type --delay 80 "$qty"
      sleep 0.3
    done
    xvfb_shot new-stock-retyped
    xdotool mousemove --window "$sid" 591 492 click 1
    sleep 1
    xdotool key Return # "Inventory Saved"
    sleep 1
  else
    failures+=("New Stock did not open")
  fi
  received=$(xvfb_sql_await "select group_concat(OriginalQty) from Inventory where ID > 1;" 7)
  [ "$received" = "7" ] || failures+=("New Stock retyped from 35 to 7 received '$received'")
else
  failures+=("the product window did not open")
fi
xvfb_pictures disabled-discount disabled-discount-dialog price-retyped new-stock-retyped
xvfb_quit_app

xvfb_report "the disabled discount kept its keys from Quantity, the price and New Stock's quantity were stored as retyped"
