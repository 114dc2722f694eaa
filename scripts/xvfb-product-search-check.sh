#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding three products, logs in
# as root, opens the product window with the register's Product button, types a word into its
# search field as a user would and clicks the first listed product. Checks that the word found
# the product and that the click showed it (showing a product the first time gives it its
# size/colour profile). Then Cancel, a value added by the "+" beside Color and a press on the
# product's row again: no question, and the product stored as it was. Leaves screenshots in
# $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-product-search-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display: a data folder, key and root password of this run only.
xvfb_workspace

# A first start makes the file; then the products and full screen (no menu bar, so the
# register's buttons stand where its form puts them).
xvfb_start_app
xvfb_quit_app
xvfb_sql "update CompanyPreference set fullScreen = 1;
     insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, MarkDelete, Discontinued)
       values (1, 'TS-RED', 'Red shirt', 'Red', 'M', 20, 0, 0), (2, 'JN-01', 'Blue jeans', 'Blue', '32', 60, 0, 0),
              (3, 'TS-BLU', 'Blue shirt', 'Blue', 'L', 25, 0, 0);
     insert into SearchTable values (1, 0), (2, 0), (3, 0);
     select 1;" >/dev/null

xvfb_start_app
xvfb_login_root
# The Product button, first of the top bar for a manager.
xdotool mousemove 60 32 click 1
pwid=$(xvfb_find_window "^Product Setup$" 60) || xvfb_fail "the product window did not open"
sleep 1
xdotool windowactivate --sync "$pwid" 2>/dev/null || xdotool windowfocus --sync "$pwid"
xdotool type --delay 80 "jeans"
sleep 1.5
xwd -root -silent >"$OUT_DIR/after-search.xwd"
# The first row of the product list: below the list's heading row.
xdotool mousemove --window "$pwid" 300 155 click 1
sleep 1
xwd -root -silent >"$OUT_DIR/after-click.xwd"
# Cancel greys the form. The "+" beside Color still takes a value into its list, but a press on
# the jeans' row then asks nothing: the greyed form holds no product to save over them.
xdotool mousemove --window "$pwid" 758 702 click 1
sleep 1
xdotool mousemove --window "$pwid" 298 530 click 1
box=$(xvfb_focused_other_window "$wid" "$pwid") || xvfb_fail "the \"+\" beside Color opened nothing"
xdotool type --delay 80 "Mauve"
xdotool key Return
xvfb_wait 10 xvfb_window_closed "$box" || xvfb_fail "the \"+\" box stayed open"
xdotool mousemove --window "$pwid" 300 155 click 1
sleep 1.5
xwd -root -silent >"$OUT_DIR/after-cancel.xwd"
for id in $(xdotool search --onlyvisible --class tillvik 2>/dev/null); do
  [ "$id" = "$wid" ] || [ "$id" = "$pwid" ] && continue
  xwininfo -id "$id" 2>/dev/null | grep -q "Override Redirect State: yes" ||
    xvfb_fail "a press on the jeans after Cancel asked a question (see $OUT_DIR)"
done
xvfb_pictures after-search after-click after-cancel
xdotool key Escape
sleep 0.5
xvfb_quit_app

shown=$(xvfb_sql "select count(*) from MatrixProfile where ProductID = 2;")
others=$(xvfb_sql "select count(*) from MatrixProfile where ProductID in (1, 3);")
jeans=$(xvfb_sql "select ProductCode || '|' || Description || '|' || SellingPrice || '|' || Color from Product where ID = 2;")
mauve=$(xvfb_sql "select count(*) from Color where item = 'Mauve';")
if [ "$shown" = "1" ] && [ "$others" = "0" ] && [ "$jeans" = "JN-01|Blue jeans|60.0|Blue" ] && [ "$mauve" = "1" ]; then
  echo "xvfb product search check: \"jeans\" listed JN-01, a click showed it, and after Cancel and a \"+\" a press stored nothing (screenshots in $OUT_DIR)"
else
  echo "xvfb product search check: FAILED, profiles of the jeans: '$shown', of the others: '$others', the jeans: '$jeans', Mauve: '$mauve' (see $OUT_DIR)" >&2
  exit 1
fi
