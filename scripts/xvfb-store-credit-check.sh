#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder where "Hide decimal" is on, one
# product of 30.00 and a customer, Anna Berg, with a store credit of 19.75. Logs in as root,
# sells the product, attaches Anna Berg with F2, presses F1, clicks the "Customer's Credits"
# tile, then the Cash tile, and Pay, answering Yes to the confirmation and No to the print
# question. Checks that the credit field showed its cents, that the payments stored are 10.25 in
# cash and 19.75 of credit, and that no credit is left. Leaves screenshots in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-store-credit-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display.
xvfb_workspace
xvfb_start_app
xvfb_quit_app
xvfb_sql "update CompanyPreference set AutoConfirmPayment = 0, AutoPrintReceipt = 0, ClearScreenAfterCheckOut = 1,
       hideDecimal = 1;
     insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable) values (1, '', 'SC1', 'Scarf', 9, 30, 0, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0);
     insert into Customers (ID, FirstName, LastName, Company, Phone, Email, Address, credit, MarkDelete)
       values (1, 'Anna', 'Berg', '', '', '', '', 19.75, 0);
     insert into SearchCustomerTable (id, weight) values (1, 0);
     select 1;" >/dev/null

failures=()
# Answers the program's own question dialog with the key $1.
answer() {
  local w
  w=$(xvfb_other_window "$wid")
  [ -n "$w" ] || xvfb_fail "no question came ($2)"
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
  xdotool key "$1"
  sleep 1.5
}

xvfb_start_app
xvfb_login_root

xvfb_sell scarf '^Scarf$'

# F2 opens the customer panel; Return attaches the one customer the search finds.
xdotool key F2
sleep 1
xdotool type --delay 80 "berg"
sleep 1
xdotool key Return
sleep 1
xvfb_shot customer-attached
xdotool key F1
sleep 1.5
# The "Customer's Credits" tile, then Cash, which proposes what the credit leaves due. (The
# window's menu bar puts the form about 21 pixels lower than its own coordinates.)
xdotool mousemove --window "$wid" 879 179 click 1
sleep 1
xvfb_shot credit-proposed
xdotool mousemove --window "$wid" 630 131 click 1
sleep 1
xvfb_shot cash-proposed
xdotool mousemove --window "$wid" 885 669 click 1
answer Return "the confirmation"
answer Escape "the print question"
xvfb_shot after-sale
xvfb_pictures customer-attached credit-proposed cash-proposed after-sale
xvfb_quit_app

payments=$(xvfb_sql "select group_concat(PaymentType || '|' || PaymentAmount, ' ') from
  (select PaymentType, PaymentAmount from Payment order by ID);")
credit=$(xvfb_sql "select credit from Customers where ID = 1;")
invoice=$(xvfb_sql "select InvoiceType || '|' || InvoiceTotal || '|' || PaymentAmount || '|' || ChangeAmount
  from Invoice;")
[ "$payments" = "0|10.25 7|19.75" ] || failures+=("the payments stored are '$payments'")
[ "$credit" = "0.0" ] || failures+=("the credit left is '$credit'")
[ "$invoice" = "0|30.0|30.0|0.0" ] || failures+=("the invoice is '$invoice'")
xvfb_report "the credit of 19.75 was taken whole with Hide decimal on, 10.25 in cash"
