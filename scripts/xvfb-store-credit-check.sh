#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder where "Hide decimal" is on, one
# product of 30.00, a mug of 19.75 and a customer, Anna Berg, with a store credit of 49.81. Logs in
# as root and sells the scarf twice, each time attaching Anna Berg with F2 and pressing F1: the
# first sale is paid by the "Customer's Credits" tile alone (30.00), the second by that tile (the
# 19.81 left) and then the Cash tile (10.19), each with Pay, Yes to the confirmation and No to the
# print question. Checks the payments stored and that the credit spent in two parts is exactly 0.
# Then sells her the mug by the Cash tile and refunds it from refund mode (the invoice number
# typed, a double-click on its line, Return twice in the refund box, F1, Yes to the credit
# question), and checks that the refund gives her back the 19.75 paid and shown. Then,
# with two taxes (7.5 % and 12 %) and prices before tax, sells her seven pens at 1.99 (paid 16.64);
# then, with "Include tax in selling price" ticked since, refunds the line in two parts to her
# credit, three to stock and four to damage, each with a click on its place, the quantity typed
# and F1, the second from the newest invoice of the chain; checks the two refunds give back
# exactly 16.64 with its taxes, worked out before tax as the sale was. The pens lie in two layers,
# 4 at 0.50 and 16 at 0.80: the sale takes 4 + 3, the three back to stock go onto the 0.80 layer
# and store its cost, the four to damage are logged on the 0.50 layer at its cost, and each kept
# line keeps the cost of the units left. Leaves screenshots in $OUT_DIR (the credit
# field and the customer's credit show their cents).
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
       MarkDelete, Discountable) values (1, '', 'SC1', 'Scarf', 9, 30, 0, 0, 0, 0),
       (2, '', 'MG1', 'Mug', 2.75, 19.75, 0, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0), (2, 0);
     insert into Customers (ID, FirstName, LastName, Company, Phone, Email, Address, credit, MarkDelete)
       values (1, 'Anna', 'Berg', '', '', '', '', 49.81, 0);
     insert into SearchCustomerTable (id, weight) values (1, 0);
     select 1;" >/dev/null

failures=()
# Answers the program's own question dialog ($2 names it) with the key $1.
answer() { xvfb_answer "$1" "$2"; }

xvfb_start_app
xvfb_login_root

# Sells the scarf to Anna Berg and pays it by the tiles named ($2...), screenshots named $1-*.
sale() {
  local name=$1
  shift
  xvfb_sell scarf '^Scarf$'
  # The one customer the search finds is attached.
  xvfb_find_customer berg
  xvfb_press_for_page F1 || xvfb_fail "F1 showed no payment page"
  xvfb_shot "$name-page"
  # The tiles: "Customer's Credits" and Cash, which proposes what the credit leaves due. (The
  # window's menu bar puts the form about 21 pixels lower than its own coordinates.)
  for tile in "$@"; do
    case $tile in
      credit) xdotool mousemove --window "$wid" 879 179 click 1 ;;
      cash) xdotool mousemove --window "$wid" 630 131 click 1 ;;
    esac
    sleep 1
  done
  xvfb_shot "$name-proposed"
  xdotool mousemove --window "$wid" 885 669 click 1
  answer Return "the confirmation"
  answer Escape "the print question"
}

# Anna pays the sale in the lines ($1 names it in the messages) by the Cash tile.
pay_cash_for_anna() {
  xvfb_find_customer berg
  xvfb_press_for_page F1 || xvfb_fail "F1 showed no payment page"
  xdotool mousemove --window "$wid" 630 131 click 1
  sleep 1
  xdotool mousemove --window "$wid" 885 669 click 1
  answer Return "$1 confirmation"
  answer Escape "$1 print question"
}

sale first credit
sale second credit cash
xvfb_shot after-sales
payments=$(xvfb_sql_await "select group_concat(PaymentType || '|' || PaymentAmount, ' ') from
  (select PaymentType, PaymentAmount from Payment order by ID);" "7|30.0 0|10.19 7|19.81")
credit=$(xvfb_sql "select credit from Customers where ID = 1;")
invoices=$(xvfb_sql "select group_concat(InvoiceType || '|' || InvoiceTotal || '|' || PaymentAmount || '|' ||
  ChangeAmount, ' ') from (select * from Invoice order by ID);")
[ "$payments" = "7|30.0 0|10.19 7|19.81" ] || failures+=("the payments stored are '$payments'")
[ "$credit" = "0.0" ] || failures+=("the credit left is '$credit'")
[ "$invoices" = "0|30.0|30.0|0.0 0|30.0|30.0|0.0" ] || failures+=("the invoices are '$invoices'")

# The mug of 19.75, paid by the Cash tile, then refunded to Anna's credit.
xvfb_register_places
xvfb_sell mug '^Mug$'
pay_cash_for_anna "the mug's"
mug=$(xvfb_sql "select max(ID) from Invoice;")
xvfb_click_at $((735 + 43)) $((bar + 32)) # Refund in the top bar
xdotool type --delay 60 "$mug"
xdotool key Return
sleep 1
xdotool mousemove --window "$wid" 150 $((bar + 162)) click --repeat 2 --delay 80 1 # the loaded line
refund_box=$(xvfb_find_window '^Refund$' 30) || xvfb_fail "the mug's line opened no refund box"
xdotool windowactivate --sync "$refund_box" 2>/dev/null || xdotool windowfocus --sync "$refund_box"
xdotool key Return
sleep 0.5
xdotool key Return
xvfb_wait 30 xvfb_window_gone '^Refund$' || xvfb_fail "the refund box stayed open"
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xvfb_shot refund-marked
xdotool key F1
answer Return "the refund's confirmation"
answer Return "the credit question"
answer Escape "the refund's print question"
xvfb_shot after-refund
xvfb_pictures first-page first-proposed second-page second-proposed after-sales refund-marked after-refund
xvfb_quit_app

refunded=$(xvfb_sql "select InvoiceType || '|' || InvoiceTotal || '|' || Margin || '|' || PaymentType from Invoice
  where ID > $mug;")
refund_credit=$(xvfb_sql "select credit from Customers where ID = 1;")
[ "$refunded" = "3|19.75|17.0|7" ] || failures+=("the mug's refund is '$refunded'")
[ "$refund_credit" = "19.75" ] || failures+=("the credit after the mug's refund is '$refund_credit'")

# One line refunded in two parts, with two taxes: seven pens at 1.99 (13.93, taxes 1.04 and 1.67,
# paid 16.64), then three refunded to stock and the other four to damage, both to Anna's credit.
xvfb_sql "update CompanyPreference set TaxRate = 1.075, Tax2Rate = 1.12, UseTax2 = 1, TaxOption1 = 0;
     insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable) values (3, '', 'PN1', 'Pen', 0.5, 1.99, 1, 0, 0, 0);
     insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values (1, 3, 4, 4, 0.5, 0),
       (2, 3, 16, 16, 0.8, 0);
     insert into SearchTable (id, weight) values (3, 0);
     select 1;" >/dev/null
xvfb_start_app
xvfb_login_root
xvfb_register_places
xdotool type --delay 60 "pen"
xdotool key Return
xvfb_line_quantity '^Pen$' 7 "no line dialog for the pens"
pay_cash_for_anna "the pens'"
pens=$(xvfb_sql "select max(ID) from Invoice;")
# The shop moves to prices that include the taxes: the pens' sale stays a sale before tax.
xvfb_quit_app
xvfb_sql "update CompanyPreference set TaxOption1 = 1; select 1;" >/dev/null
xvfb_start_app
xvfb_login_root
xvfb_register_places
# Refunds $1 pens of the line to the place whose button lies $2 pixels down the refund box, from
# the invoice at row $3 of the chain the sale's number lists (none: the sale, loaded at once).
refund_pens() {
  xvfb_click_at $((735 + 43)) $((bar + 32)) # Refund in the top bar
  xdotool type --delay 60 "$pens"
  xdotool key Return
  sleep 1
  [ -z "${3:-}" ] || xvfb_click_at $((right + 519 + 60)) $((bar + 271 + 25 * $3 + 12))
  xdotool mousemove --window "$wid" 150 $((bar + 162)) click --repeat 2 --delay 80 1 # the kept line
  refund_box=$(xvfb_find_window '^Refund$' 30) || xvfb_fail "the pens' line opened no refund box"
  xdotool windowactivate --sync "$refund_box" 2>/dev/null || xdotool windowfocus --sync "$refund_box"
  eval "$(xdotool getwindowgeometry --shell "$refund_box")"
  local box_bar=$((HEIGHT > 500 ? HEIGHT - 500 : 0))
  xdotool mousemove --window "$refund_box" 300 $((box_bar + $2)) click 1
  sleep 0.5
  xdotool mousemove --window "$refund_box" 407 $((box_bar + 259)) click 1 # the quantity
  sleep 0.5
  xdotool type --delay 60 "$1"
  xdotool key Return
  sleep 0.5
  xdotool key Return
  xvfb_wait 30 xvfb_window_gone '^Refund$' || xvfb_fail "the pens' refund box stayed open"
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xvfb_shot "pens-refund-$1"
  xdotool key F1
  answer Return "the pens' refund confirmation"
  answer Return "the pens' credit question"
  answer Escape "the pens' refund print question"
}
refund_pens 3 334
refund_pens 4 369 1
xvfb_pictures pens-refund-3 pens-refund-4
xvfb_quit_app

pen_sale=$(xvfb_sql "select InvoiceTotal || '|' || InvoiceSubTotal || '|' || TaxReceived || '|' || Tax2Received
  from Invoice where ID = $pens;")
pen_refunds=$(xvfb_sql "select group_concat(amounts, ' ') from (select InvoiceTotal || '|' || InvoiceSubTotal || '|' ||
  TaxReceived || '|' || Tax2Received as amounts from Invoice where ID > $pens order by ID);")
pen_lines=$(xvfb_sql "select group_concat(line, ' ') from (select InvoiceItemType || '|' || qty || '|' || LineTotal
  as line from InvoiceItem where InvoiceID > $pens order by ID);")
pen_credit=$(xvfb_sql "select credit from Customers where ID = 1;")
pen_modes=$(xvfb_sql "select group_concat(PricesWithTax, ' ') from (select PricesWithTax from Invoice
  where ID >= $pens order by ID);")
[ "$pen_sale" = "16.64|13.93|1.04|1.67" ] || failures+=("the pens' sale is '$pen_sale'")
[ "$pen_refunds" = "7.12|5.97|0.44|0.71 9.52|7.96|0.6|0.96" ] ||
  failures+=("the pens' refunds are '$pen_refunds', not 16.64 in all")
[ "$pen_lines" = "4|4|7.96 3|3|5.97 5|4|7.96 10|3|5.97" ] || failures+=("the pens' refund lines are '$pen_lines'")
[ "$pen_credit" = "36.39" ] || failures+=("the credit after the pens' refunds is '$pen_credit'")
pen_costs=$(xvfb_sql "select group_concat(c, ' ') from (select printf('%.2f', SupplierCostSum) as c from InvoiceItem
  where InvoiceID >= $pens order by ID);")
pen_moves=$(xvfb_sql "select group_concat(m, ' ') from (select MovementType || '|' || InventoryID || '|' || qty || '|' ||
  Cost || '|' || SaleInvoiceID as m from InventoryMovement where MovementType in (3, 4) order by ID);")
pen_layers=$(xvfb_sql "select group_concat(Balance, ' ') from (select Balance from Inventory where ProductID = 3
  order by ID);")
[ "$pen_costs" = "4.40 2.00 2.40 2.00 2.40" ] || failures+=("the pens' costs stored are '$pen_costs'")
[ "$pen_moves" = "3|2|3|0.8|$pens 4|1|4|0.5|$pens" ] || failures+=("the pens' refund movements are '$pen_moves'")
[ "$pen_layers" = "0 16" ] || failures+=("the pens' layers hold '$pen_layers'")
[ "$pen_modes" = "0 0 0" ] || failures+=("the pens' invoices are stored with the tax modes '$pen_modes'")
xvfb_report "a credit of 49.81 was spent in two sales to exactly 0 with Hide decimal on, 10.19 in cash; the mug's refund gave 19.75 back; seven pens paid 16.64 before tax came back, after prices came to include tax, in two refunds of 7.12 and 9.52"
