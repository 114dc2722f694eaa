#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding two suppliers of one
# name in two letter cases (a file from before names had to differ), a product and a new
# size/colour product (sizes S and M, colours RED and BLUE, nothing in stock yet), logs in as
# root and opens the product window. On "Supplier Setup" a new supplier named "acme supply" is
# refused at Save. Then on "Produce P.O." it enters a purchase order as a user would: New PO, a
# search word, Return to pick the product, a quantity and Return to add the line; then the
# size/colour product by a double click, its cell chosen with Down, Right and Return in the pick
# list, and its quantity; the second supplier as the box shows it, Save, and No to the print
# question. Checks that no third supplier of that name was stored, and that the order and its
# lines were, for the supplier picked, the second line with the chosen cell. Then on "Manage
# P.O." it clicks the order and an item of it, voids the order with Yes, and presses Set Delivery
# and Build Stock: each is refused with a message, answered with Return. Checks that the order
# stays void, its items pending and undelivered, and no stock was made. Leaves screenshots in
# $OUT_DIR.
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
     insert into SupplierInfo (ID, SupplierName, ContactPersonFirstName, ContactNumber1)
       values (50, 'Acme Supply', 'Ann', '111'), (60, 'ACME SUPPLY', 'Cy', '222');
     insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, Cost, MarkDelete, Discontinued)
       values (1, 'JN-01', 'Blue jeans', 'Blue', '32', 60, 21.5, 0, 0);
     insert into SearchTable values (1, 0);
     insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, Cost, MarkDelete, Discontinued,
                          sizeColorMatrixEnabled)
       values (2, 'SOCK', 'Wool sock', 'NA', 'NA', 9, 3, 0, 0, 1);
     insert into SearchTable values (2, 0);
     insert into MatrixProfile (id, ProductID, ProfileName) values (1, 2, '');
     insert into MatrixSize (id, ProfileID, Position, Size) values (1, 1, 1, 'S'), (2, 1, 2, 'M');
     insert into MatrixColor (id, ProfileID, Color) values (1, 1, 'RED'), (2, 1, 'BLUE');
     insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 1, 1, 1, 0), (2, 1, 2, 1, 0),
       (3, 1, 1, 2, 0), (4, 1, 2, 2, 0);
     select 1;" >/dev/null

xvfb_start_app
xvfb_login_root
xdotool mousemove 60 32 click 1
pwid=$(xvfb_find_window "^Product Setup$" 60) || xvfb_fail "the product window did not open"
sleep 1
xdotool windowactivate --sync "$pwid" 2>/dev/null || xdotool windowfocus --sync "$pwid"
# "Supplier" in the top bar, New Supplier (its name selected), a name taken in another letter
# case, Save: the refusal is answered with Return.
xdotool mousemove --window "$pwid" 149 27 click 1
sleep 1
xdotool mousemove --window "$pwid" 611 645 click 1
sleep 0.5
xdotool type --delay 80 "acme supply"
xdotool mousemove --window "$pwid" 862 645 click 1
box=$(xvfb_focused_other_window "$wid" "$pwid") || xvfb_fail "no refusal came for a taken supplier name"
sleep 0.5
xwd -id "$box" -silent >"$OUT_DIR/name-refused.xwd"
xdotool key Return
xvfb_wait 30 xvfb_window_closed "$box" || xvfb_fail "the refusal stayed after Return"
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
# The size/colour product: the search field has the focus again; a double click on its row opens
# the pick list although no cell holds stock, Down and Right move to BLUE / M, Return takes it.
xdotool type --delay 80 "sock"
sleep 1.5
xdotool mousemove --window "$pwid" 200 168 click --repeat 2 --delay 80 1
sleep 1
xwd -root -silent >"$OUT_DIR/pick-list.xwd"
xdotool key Down Right Return
sleep 0.5
xdotool mousemove --window "$pwid" 228 350 click 1
xdotool type --delay 80 "2"
xdotool key Return
sleep 0.5
xdotool mousemove --window "$pwid" 286 462 click 1
xdotool type --delay 60 "ACME SUPPLY (222, #60)"
sleep 0.5
xwd -id "$pwid" -silent >"$OUT_DIR/before-save.xwd"
xdotool mousemove --window "$pwid" 923 674 click 1
sleep 1
xwd -root -silent >"$OUT_DIR/print-question.xwd"
xdotool key Escape
sleep 0.5
# "Manage P.O." lists the pending order once its delayed search ran; the order is clicked, then
# its first item, and Void PO answered Yes.
xdotool mousemove --window "$pwid" 333 27 click 1
sleep 2
xdotool mousemove --window "$pwid" 200 200 click 1
sleep 0.5
xdotool mousemove --window "$pwid" 700 200 click 1
sleep 0.5
xdotool mousemove --window "$pwid" 208 610 click 1
box=$(xvfb_focused_other_window "$wid" "$pwid") || xvfb_fail "no void question came"
sleep 0.5
xdotool key Return
xvfb_wait 30 xvfb_window_closed "$box" || xvfb_fail "the void question stayed after Return"
xwd -id "$pwid" -silent >"$OUT_DIR/voided.xwd"
# Set Delivery and Build Stock on the void order: each refusal is shown and answered.
for button in 785 911; do
  xdotool windowactivate --sync "$pwid" 2>/dev/null || xdotool windowfocus --sync "$pwid"
  xdotool mousemove --window "$pwid" "$button" 610 click 1
  box=$(xvfb_focused_other_window "$wid" "$pwid") || xvfb_fail "no refusal came for the void order"
  sleep 0.5
  xwd -id "$box" -silent >"$OUT_DIR/void-refused-$button.xwd"
  xdotool key Return
  xvfb_wait 30 xvfb_window_closed "$box" || xvfb_fail "the refusal stayed after Return"
done
xvfb_pictures name-refused pick-list before-save print-question voided void-refused-785 void-refused-911
xvfb_quit_app

named=$(xvfb_sql "select group_concat(ID || ':' || SupplierName, ',') from
                   (select ID, SupplierName from SupplierInfo where ID >= 50 order by ID);")
order=$(xvfb_sql "select supplierID || '|' || supplierName || '|' || status from PO;")
line=$(xvfb_sql "select productID || '|' || quantity || '|' || price from POItem where productID = 1;")
cell=$(xvfb_sql "select productColor || '|' || productSize || '|' || quantity || '|' || sizeColorMatrixEnabled
                 || '|' || sizeColorMatrixX || '|' || sizeColorMatrixY from POItem where productID = 2;")
items=$(xvfb_sql "select group_concat(status || ':' || ifnull(deliveredQty, 0), ',') from POItem;")
stock=$(xvfb_sql "select count(*) from Inventory;")
if [ "$named" = "50:Acme Supply,60:ACME SUPPLY,61:Unnamed Supplier" ] && [ "$order" = "60|ACME SUPPLY|2" ] &&
  [ "$line" = "1|3|21.5" ] && [ "$cell" = "BLUE|M|2|1|1|2" ] && [ "$items" = "0:0,0:0" ] && [ "$stock" = "0" ]; then
  echo "xvfb purchase order check: \"acme supply\" was refused as a new supplier's name; an order for" \
    "the second ACME SUPPLY with 3 x JN-01 and 2 x SOCK in BLUE / M was stored; voided, it refused" \
    "Set Delivery and Build Stock and stayed void with no stock (screenshots in $OUT_DIR)"
else
  echo "xvfb purchase order check: FAILED, suppliers '$named', order '$order', line '$line'," \
    "size/colour line '$cell', items '$items', stock layers '$stock' (see $OUT_DIR)" >&2
  exit 1
fi
