#!/usr/bin/env bash
# Scans at a barcode scanner's pace (3 ms a key, then Return) under a window manager, with the
# keyboard focus where the register's own keys left it: in the search results after a word
# listed two products, after a menu of the menu bar opened with Alt and its letter and closed
# with one Escape, and after one opened with the mouse and closed with one Escape. Each scan
# must hold one unit of the scanned product and nothing of any other.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-scan-focus-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace
xvfb_start_wm
xvfb_first_start "insert into Product (ID, Barcode, ProductCode, Description, SellingPrice, Inventoried, MarkDelete,
       Discontinued) values (1, '4006381333900', 'MUG1', 'Mug', 7.5, 1, 0, 0),
       (2, '4006381333924', 'MUG2', 'Mug blue', 8, 1, 0, 0), (3, '4006381333931', 'SC3', 'Saucer', 2.5, 1, 0, 0);
     insert into SearchTable (id, weight) values (1, 0), (2, 0), (3, 0);
     insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values (1, 1, 9, 9, 1, 0),
       (2, 2, 9, 9, 1, 0), (3, 3, 9, 9, 1, 0);"
xvfb_start_app
xvfb_login_root

held="select group_concat(itemOnHold, ' ') from (select itemOnHold from Inventory order by ProductID);"
scan() {
  xdotool type --delay 3 "4006381333931"
  xdotool key Return
  xvfb_wait 30 xvfb_sql_is "$held" "0 0 $1" || xvfb_fail "$2: units held '$(xvfb_sql "$held")', not '0 0 $1'"
}

# "mug" lists two products and Return moves the keys to the results.
xdotool type --delay 60 "mug"
xdotool key Return
sleep 1
scan 1 "a scan into the results"

# Alt and its letter open the Edit menu; one Escape closes it.
xdotool key alt+e
sleep 0.7
xdotool key Escape
sleep 0.5
scan 2 "a scan after a menu opened by its letter and closed by Escape"

# The mouse opens the menu under the bar's left end; one Escape closes it.
xvfb_register_places
xdotool mousemove --window "$wid" 15 $((bar / 2)) click 1
sleep 0.7
xdotool key Escape
sleep 0.5
scan 3 "a scan after a menu opened by the mouse and closed by Escape"

xvfb_quit_app
echo "xvfb scan focus check: OK"
