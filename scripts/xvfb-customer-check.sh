#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding two customers and one
# invoice of today, logs in as root, opens the customer panel with F2, types "berg" and Return,
# Return as a cashier would (the best match is attached to the sale), then opens the find page,
# lists today's invoices, comes back with F2, picks a customer and links it to that invoice with
# "Attach to invoice" and Return on the question and on the message. Checks the invoice's
# stored customer. Leaves screenshots of each step in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-customer-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display, in a data folder of this run; the program makes its database at
# the first start, the data goes in after it quit.
xvfb_workspace
xvfb_start_app
xvfb_quit_app
today=$(date '+%Y-%m-%d %H:%M:%S')
xvfb_sql "insert into Customers (ID, FirstName, LastName, Company, Phone, Email, Address, credit, MarkDelete)
       values (1, 'Anna', 'Berg', '', '', '', '', 0, 0), (2, 'Bergit', 'Olsen', 'Berg AB', '', '', '', 12.5, 0);
     insert into SearchCustomerTable (id, weight) values (1, 0), (2, 0);
     insert into Invoice (ID, CreationDate, InvoiceType, InvoiceSubTotal, TaxApplied, Tax2Applied, InvoiceTotal,
       PaymentType, PaymentAmount, ChangeAmount, UserID, CustomerID)
       values (1, '$today', 0, 10, 1, 1, 10, 0, 10, 0, 1, 0);
     insert into InvoiceRelation (ID, OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) values (1, 1, 1, 1);" \
  >/dev/null

xvfb_start_app
xvfb_login_root

xvfb_register_places

# F2 opens the customer panel with the focus in its search field: the first Return highlights
# the best match, the second attaches it to the sale.
xvfb_press_for_page F2 || xvfb_fail "F2 showed no customer panel"
xdotool type --delay 80 "berg"
sleep 1
xdotool key Return
sleep 0.5
xdotool key Return
sleep 1
xvfb_shot customer-attached

# The find page (its button in the top bar), then today's invoices: the one invoice is loaded.
xvfb_click_at $((645 + 43)) $((bar + 32))
xvfb_click_at $((right + 691 + 69)) $((bar + 178 + 17))
xvfb_shot today-invoices

# Back on the customer page the last search still lists its rows; the second row (Anna Berg)
# is linked to the invoice chosen on the find page.
xvfb_press_for_page F2 || xvfb_fail "F2 showed no customer panel"
xvfb_click_at $((right + 517 + 120)) $((bar + 210 + 30))
xvfb_click_at $((right + 894 + 49)) $((bar + 304 + 19))
xvfb_shot link-question
xdotool key Return
sleep 1
xvfb_shot linked
xdotool key Return
sleep 1
xvfb_pictures customer-attached today-invoices link-question linked

linked=$(xvfb_sql_await "select CustomerID from Invoice where ID = 1;" 1)
xvfb_quit_app

if [ "$linked" = "1" ]; then
  echo "xvfb customer check: Anna Berg is linked to today's invoice (screenshots in $OUT_DIR)"
else
  echo "xvfb customer check: FAILED, the invoice's customer is '$linked' (see $OUT_DIR)" >&2
  exit 1
fi
