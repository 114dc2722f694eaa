#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding three invoices of today
# and one customer, logs in as root, opens the find page and types the second invoice's number
# as the program prints it ("I-0000002") and Return, as a cashier copies it from a receipt. The
# single invoice found is loaded; the customer panel (F2) then finds Anna Berg, and a click on
# her row and "Attach to invoice" link her to it. Checks that invoice 2, and no other, has the customer. Leaves
# screenshots of each step in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-invoice-number-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display, in a data folder of this run; the program makes its database at
# the first start, the data goes in after it quit.
xvfb_workspace
xvfb_start_app
xvfb_quit_app
today=$(date '+%Y-%m-%d %H:%M:%S')
xvfb_sql "update CompanyPreference set InvoicePrefix = 'I';
     insert into Customers (ID, FirstName, LastName, Company, Phone, Email, Address, credit, MarkDelete)
       values (1, 'Anna', 'Berg', '', '', '', '', 0, 0);
     insert into SearchCustomerTable (id, weight) values (1, 0);
     insert into Invoice (ID, CreationDate, InvoiceType, InvoiceSubTotal, TaxApplied, Tax2Applied, InvoiceTotal,
       PaymentType, PaymentAmount, ChangeAmount, UserID, CustomerID)
       values (1, '$today', 0, 10, 1, 1, 10, 0, 10, 0, 1, 0), (2, '$today', 0, 20, 1, 1, 20, 0, 20, 0, 1, 0),
              (3, '$today', 0, 30, 1, 1, 30, 0, 30, 0, 1, 0);
     insert into InvoiceRelation (ID, OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID)
       values (1, 1, 1, 1), (2, 2, 2, 2), (3, 3, 3, 3);" >/dev/null

xvfb_start_app
xvfb_login_root

xvfb_register_places

# The find page (its button in the top bar) opens with the focus in its search field.
xvfb_click_at $((645 + 43)) $((bar + 32))
xdotool type --delay 80 "I-0000002"
sleep 0.5
xdotool key Return
sleep 1
xvfb_shot invoice-found

# F2: the customer panel; the customer found is clicked and linked to the invoice.
xvfb_find_customer berg
xvfb_click_at $((right + 517 + 120)) $((bar + 210 + 10))
xvfb_click_at $((right + 894 + 49)) $((bar + 304 + 19))
xvfb_shot link-question
xdotool key Return
sleep 1
xdotool key Return
sleep 1
xvfb_shot linked
xvfb_pictures invoice-found link-question linked

linked=$(xvfb_sql_await "select group_concat(pair) from (select ID || ':' || CustomerID as pair from Invoice order by ID);" \
  "1:0,2:1,3:0")
xvfb_quit_app

if [ "$linked" = "1:0,2:1,3:0" ]; then
  echo "xvfb invoice number check: I-0000002 found invoice 2, linked to Anna Berg (screenshots in $OUT_DIR)"
else
  echo "xvfb invoice number check: FAILED, invoices and customers are '$linked' (see $OUT_DIR)" >&2
  exit 1
fi
