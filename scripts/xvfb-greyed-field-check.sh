#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding one product, logs in as
# root, sells the product, opens the payment page and chooses VISA, whose amount is greyed (manual
# adjustment is off in a new file). A listener counts the display's bells while the check
# double-clicks the greyed amount (one gesture: one beep) and then clicks it once (one more).
# Leaves a screenshot of the payment page after the double click in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-greyed-field-check}
XVFB_TARGETS=bell_listener

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display.
xvfb_workspace
xvfb_start_app
xvfb_quit_app
xvfb_sql "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable) values (1, '', 'TC1', 'Teacup', 1.5, 4.25, 0, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0);
     select 1;" >/dev/null

# The listener writes a line for every bell the display rings, after its first line, "ready".
# It ends with the display, which goes when this check does.
bells="$work/bells"
"$BUILD_DIR/tests/bell_listener" >"$bells" 2>"$OUT_DIR/bell-listener.log" &
xvfb_wait 30 grep -qx ready "$bells" || xvfb_fail "the bell listener did not start"
ring_count() { grep -cx bell "$bells" || true; }

xvfb_start_app
xvfb_login_root
xvfb_sell teacup '^Teacup$'
xvfb_press_for_page F1 || xvfb_fail "F1 showed no payment page"

# The VISA tile shows the card amount, greyed: the page is drawn first, then the tile's line is
# waited for (a slow program, under the sanitizers or on a busy machine, takes seconds).
xvfb_settled xvfb_picture_sum "$wid" >/dev/null
xvfb_picture_mark "$wid"
xdotool mousemove --window "$wid" 630 195 click 1
xvfb_wait 30 xvfb_picture_changed "$wid" || xvfb_fail "the VISA tile showed no card amount"
xvfb_settled xvfb_picture_sum "$wid" >/dev/null

failures=()
# Waits for the bell a gesture rings, then a moment for any more, and says how many it rang
# since $1.
rang_since() {
  xvfb_wait 30 rang_more "$1" || true
  sleep 1.2
  echo $(($(ring_count) - $1))
}
rang_more() { [ "$(ring_count)" -gt "$1" ]; }
# The greyed card amount, below the cash amount (the window's menu bar puts the form about 19
# pixels lower than its own coordinates).
before=$(ring_count)
xdotool mousemove --window "$wid" 665 552 click --repeat 2 --delay 80 1
n=$(rang_since "$before")
[ "$n" = 1 ] || failures+=("a double click on the greyed card amount rang $n bells, not 1")
xwd -root -silent >"$OUT_DIR/payment-page.xwd"
before=$(ring_count)
xdotool mousemove --window "$wid" 665 552 click 1
n=$(rang_since "$before")
[ "$n" = 1 ] || failures+=("a click on the greyed card amount rang $n bells, not 1")
xvfb_pictures payment-page
xvfb_quit_app
xvfb_report "a double click on the greyed card amount beeped once, and a click once more"
