#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding one product with stock,
# logs in as root, sells the product through the search, presses F1, clicks the Cash tile, types
# 35 as the cash given, double-clicks the amount and types 7 over it, clicks Pay, answers Yes to
# the confirmation and No to the print question, and checks that the sale was stored: the
# invoice, its line, its cash payment of 7 and the unit drawn from the stock layer.
# Leaves screenshots of the payment page and the confirmation in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-checkout-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display.
xvfb_workspace
# The first start creates the database; the product goes in while the program is closed.
xvfb_start_app
xvfb_quit_app
# The cashier confirms each sale and is asked whether to print; the screen clears afterwards.
xvfb_sql "update CompanyPreference set AutoConfirmPayment = 0, AutoPrintReceipt = 0, ClearScreenAfterCheckOut = 1;
     insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable) values (1, '', 'TC1', 'Teacup', 1.5, 4.25, 1, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0);
     insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values (1, 1, 5, 5, 1.5, 0);
     select 1;" >/dev/null

fail() {
  echo "xvfb checkout check: FAILED, $1 (see $OUT_DIR)" >&2
  xvfb_quit_app
  exit 1
}
# The newest visible window that "xdotool search --onlyvisible" finds with the given options,
# other than the register itself, waiting up to twenty seconds; empty when none came.
wait_window() {
  local w="" end=$((SECONDS + 20))
  while [ $SECONDS -lt $end ]; do
    w=$(xdotool search --onlyvisible "$@" 2>/dev/null | grep -vx "${wid:-0}" | tail -n 1 || true)
    [ -n "$w" ] && break
    sleep 0.25
  done
  echo "$w"
}

xvfb_start_app
xvfb_login_root

# The focus is in the product search after the login: one hit opens its line dialog, where the
# first Return checks the quantity and the second confirms it.
xdotool type --delay 60 "teacup"
xdotool key Return
[ -n "$(wait_window --name '^Teacup$')" ] || fail "no line dialog"
xdotool key Return
sleep 0.5
xdotool key Return
held() { [ "$(xvfb_sql "select itemOnHold from Inventory where ID = 1;")" = "1" ]; }
xvfb_wait 30 held || fail "no sale line"

xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xvfb_press_for_page F1 || fail "F1 showed no payment page"
# The Cash tile proposes the amount due, selected; the cashier types 35, sees the mistake,
# double-clicks the amount and types 7, which must replace it whole. Then Pay. (The window's
# menu bar puts the form about 19 pixels lower than its own coordinates.)
xdotool mousemove --window "$wid" 630 131 click 1
sleep 0.5
xdotool type --delay 80 "35"
sleep 0.3
xdotool mousemove --window "$wid" 665 515 click --repeat 2 --delay 80 1
sleep 0.3
xdotool type --delay 80 "7"
sleep 0.5
xwd -root -silent >"$OUT_DIR/payment-page.xwd"
xdotool mousemove --window "$wid" 885 669 click 1
# The confirmation dialog has no title: it is the program's other visible window.
confirm=$(wait_window --class tillvik)
[ -n "$confirm" ] || fail "no confirmation"
sleep 0.5
xwd -id "$confirm" -silent >"$OUT_DIR/confirmation.xwd"
xdotool windowactivate --sync "$confirm" 2>/dev/null || xdotool windowfocus --sync "$confirm"
# Return answers Yes; the sale is stored, then the print question (the same dialog shown again)
# is answered No with Escape.
xdotool key Return
stored() { [ "$(xvfb_sql "select count(*) from Payment;")" = 1 ]; }
xvfb_wait 30 stored || fail "no payment stored after the confirmation"
question=$(wait_window --class tillvik)
[ -n "$question" ] || fail "no print question"
xdotool windowactivate --sync "$question" 2>/dev/null || xdotool windowfocus --sync "$question"
xdotool key Escape
xvfb_wait 30 xvfb_window_closed "$question" || fail "the print question stayed open"
xwd -root -silent >"$OUT_DIR/after-sale.xwd"
xvfb_pictures payment-page confirmation after-sale
xvfb_quit_app

invoice=$(xvfb_sql "select ID || '|' || InvoiceType || '|' || InvoiceTotal || '|' || PaymentAmount from Invoice;")
line=$(xvfb_sql "select InvoiceID || '|' || ProductID || '|' || qty || '|' || LineTotal from InvoiceItem;")
payment=$(xvfb_sql "select InvoiceID || '|' || PaymentType || '|' || PaymentAmount from Payment;")
stock=$(xvfb_sql "select Balance || '|' || itemOnHold from Inventory where ID = 1;")
moved=$(xvfb_sql "select ProductID || '|' || MovementType || '|' || qty from InventoryMovement;")
if [ "$invoice" = "1|0|4.25|7.0" ] && [ "$line" = "1|1|1|4.25" ] && [ "$payment" = "1|0|7.0" ] &&
  [ "$stock" = "4|0" ] && [ "$moved" = "1|2|-1" ]; then
  echo "xvfb checkout check: the cash sale of one Teacup, paid with 7 retyped over 35, was stored (screenshots in $OUT_DIR)"
else
  fail "invoice '$invoice', line '$line', payment '$payment', stock '$stock', movement '$moved'"
fi
