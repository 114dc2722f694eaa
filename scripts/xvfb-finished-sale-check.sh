#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding one product with stock,
# with the screen kept after a checkout. Sells the teacup, opens the payment page with F1, types
# "Call before " into the memo, gives another program's window the keyboard and takes it back,
# and pastes a number copied there with Ctrl+V: the memo keeps what was typed. Pays cash, answers
# No to printing, then tries the roads that would change the paid sale still on view: Hold
# Invoice (F3), the payment page's close mark and a double-click on its greyed line. The file
# must hold one sale, its memo whole, and the stock drawn once. Then logs out and clicks Start
# Over: the login page stays, so root logs in again by typing. Leaves screenshots in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-finished-sale-check}

export XVFB_NEEDS="xclip xeyes"
source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace
: >"$OUT_DIR/app.log"
xvfb_first_start "update CompanyPreference set AutoConfirmPayment = 1, AutoPrintReceipt = 0, ClearScreenAfterCheckOut = 0;
     insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable) values (1, '', 'TC1', 'Teacup', 1.5, 4.25, 1, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0);
     insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values (1, 1, 5, 5, 1.5, 0);"

xvfb_start_app
xvfb_login_root
xvfb_sell "teacup" '^Teacup$'
xvfb_press_for_page F1 || xvfb_fail "F1 showed no payment page"

# The memo clicked and typed into, as the cashier starts a note.
xdotool mousemove --window "$wid" 628 410 click 1
sleep 0.3
xdotool type --delay 60 "Call before "
sleep 0.3
# Another program takes the keyboard (the number is copied there), then the register again.
xvfb_start_other_program
xdotool windowfocus --sync "$other"
printf '555-1234' | xclip -selection clipboard
sleep 0.5
xdotool windowfocus --sync "$wid"
sleep 0.5
xdotool key ctrl+v
sleep 0.5
xvfb_shot memo-pasted
kill "$other_pid" 2>/dev/null || true

# The Cash tile proposes the amount due; Pay stores the sale, and the print question is
# answered No.
xdotool mousemove --window "$wid" 630 131 click 1
sleep 0.5
xdotool mousemove --window "$wid" 885 669 click 1
stored() { [ "$(xvfb_sql "select count(*) from Payment;")" = 1 ]; }
xvfb_wait 30 stored || xvfb_fail "no payment stored"
xvfb_answer Escape "the print question"
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
sleep 0.5
xvfb_shot paid

# The paid sale on view: F3 would hold it as a second invoice; the close mark closes the page;
# a double-click on its greyed line would open the line dialog.
xdotool key F3
sleep 1.5
xvfb_shot after-hold
xdotool mousemove --window "$wid" 994 119 click 1
sleep 1
xdotool mousemove --window "$wid" 250 182 click --repeat 2 --delay 80 1
sleep 1.5
xvfb_shot after-double-click
dialog=$(xvfb_other_window "$wid" 2>/dev/null || true)

# Logged out with the paid sale still on view: Start Over must keep the login page (the login
# typed next would otherwise go nowhere), and F1 opens no payment page.
xvfb_register_places
logouts=$(xvfb_events 1)
xdotool mousemove --window "$wid" $((WIDTH - 19 - 43)) $((bar + 32)) click 1
xvfb_wait 30 xvfb_events_above 1 "$logouts" || xvfb_fail "the logout was not stored"
xdotool mousemove --window "$wid" 135 $((bar + 695)) click 1
sleep 1
xdotool key F1
sleep 1
xvfb_shot logged-out-start-over
xvfb_login_root
xvfb_pictures memo-pasted paid after-hold after-double-click logged-out-start-over
xvfb_quit_app

invoices=$(xvfb_sql "select group_concat(ID || '|' || InvoiceType || '|' || InvoiceTotal, ';') from Invoice;")
memo=$(xvfb_sql "select memo from Invoice where ID = 1;")
stock=$(xvfb_sql "select Balance || '|' || itemOnHold from Inventory where ID = 1;")
problems=()
[ "$invoices" = "1|0|4.25" ] || problems+=("invoices '$invoices' (one paid sale expected)")
[ "$memo" = "Call before 555-1234" ] || problems+=("memo '$memo'")
[ "$stock" = "4|0" ] || problems+=("stock '$stock'")
[ -z "$dialog" ] || problems+=("a window opened on the paid sale's line")
if [ ${#problems[@]} -eq 0 ]; then
  echo "xvfb finished-sale check: the memo kept its text through another window, and the paid sale on view took no hold or line edit (screenshots in $OUT_DIR)"
else
  xvfb_fail "$(IFS='; '; echo "${problems[*]}")"
fi
