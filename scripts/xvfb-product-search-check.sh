#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding three products, logs in
# as root, opens the product window with the register's Product button, types a word into its
# search field as a user would and clicks the first listed product. Checks that the word found
# the product and that the click showed it (showing a product the first time gives it its
# size/colour profile). Leaves screenshots in $OUT_DIR.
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
xvfb_pictures after-search after-click
xdotool key Escape
sleep 0.5
xvfb_quit_app

shown=$(xvfb_sql "select count(*) from MatrixProfile where ProductID = 2;")
others=$(xvfb_sql "select count(*) from MatrixProfile where ProductID in (1, 3);")
if [ "$shown" = "1" ] && [ "$others" = "0" ]; then
  echo "xvfb product search check: \"jeans\" listed JN-01 and a click showed it (screenshots in $OUT_DIR)"
else
  echo "xvfb product search check: FAILED, profiles of the jeans: '$shown', of the others: '$others' (see $OUT_DIR)" >&2
  exit 1
fi
