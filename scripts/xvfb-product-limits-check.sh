#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding three mugs priced 12, 20
# and 30, logs in as root and tries, with clicks and keys in Product Setup, every road that would
# store a price limit the product's own price breaks: Save, Yes to the list's save question, and a
# batch update of the listed mugs; then an edit that takes another mug's barcode. Nothing of it may
# be stored; a batch whose limit every mug's price meets is stored for all three, which shows the
# keys reached the window. Leaves screenshots in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-product-limits-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace

: >"$OUT_DIR/app.log"
xvfb_first_start "update CompanyPreference set fullScreen = 1;
     insert into Product (ID, Barcode, ProductCode, Description, SellingPrice, Inventoried, Discontinued, MarkDelete,
       AllowMarkDown, MaxMarkDownValue)
       values (1, 'XB1', 'X1', 'Alpha mug', 12, 0, 0, 0, 0, 0), (2, 'XB2', 'X2', 'Beta mug', 20, 0, 0, 0, 0, 0),
              (3, 'XB3', 'X3', 'Gamma mug', 30, 0, 0, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0), (2, 0), (3, 0);"

failures=()
limits() { xvfb_sql "select group_concat(AllowMarkDown || '/' || MaxMarkDownValue || '/' || Barcode, ' ') from (select * from Product order by ID);"; }
before=$(limits)

xvfb_start_app
xvfb_login_root
xvfb_open_product_setup || xvfb_fail "the product window did not open"
click() { xdotool mousemove --window "$pwid" "$1" "$2" click 1; sleep "${3:-0.5}"; }
# Answers the message or question in front with Return (OK, or Yes, its default).
answer() { sleep 1; xdotool key Return; sleep 1; }

# The alpha mug (12.00) with mark down allowed and a lowest price of 25: Save refuses it.
xdotool type --delay 80 "alpha"
sleep 1.5
click 300 155 1
click 135 318         # the Option tab
click 201 452         # Allow price mark down
click 550 454
xdotool key ctrl+a
xdotool type --delay 60 "25"
click 948 702
answer                # "Lowest price error!"
xvfb_shot save-refused

# A press on the row asks to save; Yes runs Save's checks, which refuse it again.
click 300 155
answer                # "Do you want to save your current product?" Yes
answer                # "Lowest price error!"
xvfb_shot question-refused

# A batch over the three mugs of the form's mark down (the form's own price raised to 30 so that
# its own check passes): the alpha and beta mugs would break it, so nothing is stored.
click 135 318
click 59 318          # the Product Info tab
click 529 413
xdotool key ctrl+a
xdotool type --delay 60 "30"
click 658 699         # Batch update
click 135 318
click 605 454         # the mark down's batch box
click 100 93
xdotool key ctrl+a
xdotool type --delay 80 "mug"
sleep 1.5
click 948 702
answer                # the refusal naming X1 and X2
xvfb_shot batch-refused
after=$(limits)
[ "$after" = "$before" ] || failures+=("a refused save stored limits: '$after' (before '$before')")

# The same batch with a lowest price of 10 fits every mug: it is stored for all three.
click 550 454
xdotool key ctrl+a
xdotool type --delay 60 "10"
click 948 702
answer                # "This will update all items in the list. Are you sure you want to save?" Yes
answer                # "Product Saved"
stored=$(xvfb_sql_await "select count(*) from Product where AllowMarkDown = 1 and MaxMarkDownValue = 10;" 3)
[ "$stored" = "3" ] || failures+=("the fitting batch stored the limit on '$stored' mugs, not 3")

# Batch update off; the alpha mug found again, shown and given the beta mug's barcode: refused.
click 658 699
click 100 93
xdotool key ctrl+a
xdotool type --delay 80 "alpha"
sleep 1.5
click 300 155 1
click 59 318
click 200 479
xdotool key ctrl+a
xdotool type --delay 60 "XB2"
click 948 702
answer                # "Same barcode already exist!"
xvfb_shot barcode-refused
shared=$(xvfb_sql "select count(*) from Product where Barcode = 'XB2';")
[ "$shared" = "1" ] || failures+=("an edit gave a second mug the barcode XB2")

xdotool key Escape
sleep 0.5
xvfb_quit_app
xvfb_report "Save, the save question's Yes and a batch refused a limit the price breaks, a fitting batch was stored, and an edit could not take another mug's barcode"
