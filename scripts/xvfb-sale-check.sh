#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder, logs in as root, types a word
# and Return into the product search as a cashier would, confirms the line dialog with two
# Returns, and checks that the sale line holds its unit of stock. Then puts the sale on hold
# with F3, finds it among the held invoices with the mouse, resumes it, and scans a second
# product's barcode (typed, then Return) without touching anything else: the sale held again
# must store both lines under its first number. Before that hold, F3 and Return typed 15 ms apart
# must ask to hold the sale, the Return being no answer to that question and selling nothing.
# Leaves screenshots of the line dialog, the register with the line and the resumed sale with
# its scanned line in $OUT_DIR.
# Last, with the delayed search on, sells a size/colour product: while its grid waits for a
# cell the cashier clicks the search field and types another product's code without Return,
# waits for the search, then clicks the grid and picks BLUE/M with the arrow keys and Return.
# The line dialog and the stored line must be the size/colour product's, in that cell.
# Then sells one mug, opens its line again with Return on it, makes it 4 (two units of its
# first layer at 2.00 and two of the next at 3.00) and pays in cash: the stored line must cost
# what the sale took, 10.00, as its Sold rows say.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-sale-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display. line-dialog-window is the dialog by itself: a display without a
# window manager may leave it black in the whole-screen shot.
xvfb_workspace
# The first start creates the database; the settings go in while the program is closed.
xvfb_start_app
xvfb_quit_app
xvfb_sql "update CompanyPreference set autoSearchStart = 1, AutoConfirmPayment = 0, AutoPrintReceipt = 0;
  select 1;" >/dev/null
xvfb_start_app
shot() {
  xwd -root -silent >"$OUT_DIR/$1.xwd"
  if command -v convert >/dev/null && convert "$OUT_DIR/$1.xwd" "$OUT_DIR/$1.png" 2>/dev/null; then
    rm -f "$OUT_DIR/$1.xwd"
  fi
}


# One product with a layer of five units, found by its description, a second one that is
# scanned by its barcode, a size/colour product (sizes S, M; colours RED, BLUE; two units in
# each cell) and a mug found by its code, with two units at 2.00 and five at 3.00.
xvfb_sql "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable) values (1, '', 'TC1', 'Teacup', 1.5, 4.25, 1, 0, 0, 0),
       (2, '4006381333931', 'SC2', 'Saucer', 1.0, 2.5, 1, 0, 0, 0),
       (3, '', 'PL3', 'Polo shirt', 6.0, 20.0, 1, 0, 0, 0),
       (4, '', 'MUG4', 'Mug', 2.0, 7.5, 1, 0, 0, 0);
     update Product set sizeColorMatrixEnabled = 1 where ID = 3;
     insert into SearchTable (id, weight) values (1, 0), (2, 0), (3, 0), (4, 0);
     insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values (1, 1, 5, 5, 1.5, 0),
       (2, 2, 5, 5, 1.0, 0), (3, 4, 2, 2, 2.0, 0), (5, 4, 5, 5, 3.0, 0);
     insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold, sizeColorMatrixEnabled,
       sizeColorMatrixX, sizeColorMatrixY) values (4, 3, 8, 8, 6.0, 0, 1, 1, 2);
     insert into MatrixProfile (id, ProductID, ProfileName) values (1, 3, '');
     insert into MatrixSize (id, ProfileID, Position, Size) values (1, 1, 1, 'S'), (2, 1, 2, 'M');
     insert into MatrixColor (id, ProfileID, Color) values (1, 1, 'RED'), (2, 1, 'BLUE');
     insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 1, 1, 1, 2), (2, 1, 2, 1, 2),
       (3, 1, 1, 2, 2), (4, 1, 2, 2, 2);" \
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

# Answers the program's question with a key.
answer_box() { xvfb_answer "$1" "message box for $1"; }
# True when the query's answer is $2.
answers() { [ "$(xvfb_sql "$1")" = "$2" ]; }
xvfb_wait 30 answers "select itemOnHold from Inventory where ID = 1;" 1 ||
  xvfb_fail "units held: '$(xvfb_sql "select itemOnHold from Inventory where ID = 1;")'"
# F3 puts the sale on hold: Yes to the hold, No (Escape) to printing it.
hold_sale() {
  xdotool key F3
  answer_box Return
  answer_box Escape
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
}
# F3 and Return 15 ms apart with the product's word still in the search field, both before the
# register's next look at its keys: F3 acts first and asks to hold the sale. The Return, typed
# before the question came up, neither answers it nor sells another teacup; No keeps the sale.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xdotool key --delay 15 F3 Return
first=$(xvfb_other_window "$wid")
[ -n "$first" ] || xvfb_fail "neither the hold question nor a line dialog came up after F3 and Return"
first=$(xdotool getwindowname "$first" 2>/dev/null || true)
[ "$first" != Teacup ] || xvfb_fail "the Return typed after F3 opened a line dialog before the hold question"
answer_box Escape
# A sale the Return held would be stored before its print question came up for the Escape.
if answers "select count(*) from Invoice where InvoiceType = 4;" 1; then
  xvfb_fail "the Return typed 15 ms after F3 answered the hold question"
fi
held=$(xvfb_sql "select itemOnHold from Inventory where ID = 1;")
[ "$held" = "1" ] || xvfb_fail "units held after F3, Return and No: '$held'"
hold_sale
xvfb_wait 30 answers "select count(*) from Invoice where InvoiceType = 4;" 1 ||
  xvfb_fail "the sale was not put on hold"

# Find Invoice in the top bar, the held list, its one row, Resume: all by the mouse, so the
# keyboard focus is wherever the register puts it.
xvfb_register_places
xvfb_click_at $((645 + 43)) $((bar + 32))
xvfb_click_at $((right + 540 + 69)) $((bar + 178 + 17))
xvfb_click_at $((right + 519 + 40)) $((bar + 271 + 12))
xvfb_click_at $((right + 537 + 61)) $((bar + 669 + 17))

# The scanner types the code and Return into whatever has the focus.
xdotool type --delay 40 "4006381333931"
xdotool key Return
# A scanned product goes in without its line dialog (the setting's default); its line holds
# its unit.
if ! xvfb_wait 30 answers "select itemOnHold from Inventory where ID = 2;" 1; then
  shot resumed
  xvfb_fail "the barcode scanned after Resume made no sale line"
fi
shot resumed-second-line
hold_sale
lines="select group_concat(InvoiceID || ':' || ProductID, ' ') from (select InvoiceID, ProductID
  from InvoiceItem order by ID);"
xvfb_wait 30 answers "$lines" "1:1 1:2" || true
stored=$(xvfb_sql "$lines")
invoices=$(xvfb_sql "select group_concat(ID || ':' || InvoiceType, ' ') from Invoice;")
if [ "$stored" != "1:1 1:2" ] || [ "$invoices" != "1:4" ]; then
  xvfb_fail "invoices '$invoices', lines '$stored'"
fi

# The size/colour product: Return sells its one hit, and its grid waits with the keyboard.
xvfb_click_at $((right + 522 + 200)) $((bar + 108 + 12))
xdotool type --delay 60 "polo"
xdotool key Return
sleep 1.5
shot grid-waits
# The cashier clicks the search field and types the mug's code, no Return; the delayed search
# lists the mug and shows its picture while the grid still waits.
xvfb_click_at $((right + 522 + 200)) $((bar + 108 + 12))
xdotool type --delay 80 "mug4"
sleep 2
shot code-typed
# A click on the grid's colour names gives it the keys and leaves the cell as it was (RED/S);
# down and right make it BLUE/M, Return confirms.
xvfb_click_at $((right + 523 + 20)) $((bar + 164 + 40))
xdotool key Down
sleep 0.3
xdotool key Right
sleep 0.3
xdotool key Return
if ! xvfb_find_window '^Polo shirt$' >/dev/null; then
  shot wrong-dialog
  xvfb_fail "no line dialog of the size/colour product after the grid"
fi
shot polo-dialog
xvfb_confirm_line_dialog '^Polo shirt$'
shot polo-line
hold_sale
xvfb_wait 30 answers "select count(*) from Invoice where InvoiceType = 4;" 2 ||
  xvfb_fail "the size/colour sale was not put on hold"
polo=$(xvfb_sql "select group_concat(ProductID || '|' || ProductDescription || '|' || sizeColorMatrixEnabled || '|' ||
  sizeColorMatrixX || '|' || sizeColorMatrixY, ' ') from InvoiceItem where InvoiceID = 2;")
[ "$polo" = "3|Polo shirt|1|1|2" ] || xvfb_fail "size/colour line '$polo'"

# The mug, one unit; then Return on its line (the list's first row) opens the line dialog,
# whose quantity field has the focus: 4, and the dialog's two Returns.
xvfb_click_at $((right + 522 + 200)) $((bar + 108 + 12))
xdotool key ctrl+a
xvfb_sell "mug4" '^Mug$'
xvfb_click_at 230 $((bar + 147 + 15))
xdotool key Return
xvfb_line_quantity '^Mug$' 4 "Return on the line opened no line dialog"
xvfb_wait 30 answers "select sum(itemOnHold) from Inventory where ProductID = 4;" 4 ||
  xvfb_fail "the edited line holds $(xvfb_sql "select sum(itemOnHold) from Inventory where ProductID = 4;")"
shot mug-edited
# F1, the Cash tile (the amount due), Pay; Yes to the confirmation, No to printing.
xvfb_press_for_page F1 || xvfb_fail "F1 showed no payment page"
xdotool mousemove --window "$wid" 630 $((bar + 112)) click 1
sleep 0.5
xdotool mousemove --window "$wid" 885 $((bar + 650)) click 1
answer_box Return
answer_box Escape
xvfb_wait 30 answers "select count(*) from InventoryMovement where ProductID = 4;" 2 ||
  xvfb_fail "the mug's sale took no stock"
mug=$(xvfb_sql "select qty || '|' || SupplierCostSum || '|' || Margin from InvoiceItem where ProductID = 4;")
taken=$(xvfb_sql "select sum(-qty * Cost) from InventoryMovement where ProductID = 4 and MovementType = 2;")

xvfb_quit_app

if [ "$mug" = "4|10.0|20.0" ] && [ "$taken" = "10.0" ]; then
  echo "xvfb sale check: the line holds its unit, the barcode scanned after Resume is stored in the held sale, a code typed while the size/colour grid waits leaves the product sold in its cell, and a line edited to more units costs what its sale took (screenshots in $OUT_DIR)"
else
  echo "xvfb sale check: FAILED, mug line qty|cost|margin '$mug', its units took '$taken' (see $OUT_DIR)" >&2
  exit 1
fi
