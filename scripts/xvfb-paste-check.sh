#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder holding two products, logs in as
# root and pastes from the X clipboard (filled by another program, as a spreadsheet would) with
# Ctrl+V and Shift+Insert, as a user does: a barcode copied from a spreadsheet cell with its tab
# into Product Setup must be stored without it and then scan; a word pasted into the product
# search must find its product; 20,000 characters pasted into a description and a barcode must
# be stored as they are; "12 pcs" pasted into New Stock's quantity must be refused; and in the sale line dialog
# a quantity pasted after the first Return made Done the default must not confirm the line at
# once. Leaves screenshots in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-paste-check}

export XVFB_NEEDS="xclip"
source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace

: >"$OUT_DIR/app.log"
xvfb_first_start "update CompanyPreference set fullScreen = 1;
     insert into SupplierInfo (ID, SupplierName) values (9, 'Acme');
     insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
       MarkDelete, Discountable, allowMarkUp, allowMarkDown)
       values (1, '', 'TC1', 'Teacup', 1.5, 39, 1, 0, 0, 0, 0, 0),
              (2, '', 'JN-01', 'Blue jeans', 20, 60, 1, 0, 0, 0, 0, 0);
     insert into SearchTable (id, weight) values (1, 0), (2, 0);
     insert into Inventory (ID, ProductID, SupplierName, OriginalQty, Balance, Cost, itemOnHold)
       values (1, 1, 'Acme', 50, 50, 1.5, 0), (2, 2, 'Acme', 0, 0, 20, 0);"

failures=()
# Fills the X clipboard as another program does; xclip stays to serve it until it is replaced.
clip() { printf '%b' "$1" | xclip -selection clipboard; sleep 0.3; }

xvfb_start_app
xvfb_login_root

# Product Setup: the teacup found and clicked, its barcode field clicked, Ctrl+A, and a barcode
# pasted with the tab a spreadsheet cell is copied with before the next; Save.
if xvfb_open_product_setup; then
  xdotool type --delay 80 "teacup"
  sleep 1.5
  xdotool mousemove --window "$pwid" 300 155 click 1
  sleep 1
  xdotool mousemove --window "$pwid" 200 479 click 1
  sleep 0.3
  xdotool key ctrl+a
  clip '7310865004703\t'
  xdotool key ctrl+v
  sleep 0.3
  xvfb_shot barcode-pasted
  xdotool mousemove --window "$pwid" 948 702 click 1
  sleep 1
  xdotool key Return # "Product Saved"
  barcode=$(xvfb_sql_await "select hex(Barcode) from Product where ID = 1;" 37333130383635303034373033)
  [ "$barcode" = "37333130383635303034373033" ] ||
    failures+=("the barcode pasted with its tab is stored as hex '$barcode'")

  # A word pasted over the search field's word with Shift+Insert finds its product: the first
  # row clicked is the jeans (showing a product the first time gives it its size/colour profile).
  xdotool mousemove --window "$pwid" 100 93 click 1
  sleep 0.3
  xdotool key ctrl+a
  clip 'jeans'
  xdotool key shift+Insert
  sleep 1.5
  xvfb_shot search-pasted
  xdotool mousemove --window "$pwid" 300 155 click 1
  sleep 1
  shown=$(xvfb_sql_await "select count(*) from MatrixProfile where ProductID = 2;" 1)
  [ "$shown" = "1" ] || failures+=("\"jeans\" pasted into the search did not list the jeans first")

  # The jeans given a description of 1,000 lines in three alphabets and a barcode of 20,000
  # digits, each pasted whole with Ctrl+V; Save stores both as they were copied.
  long_description=$(printf 'Blå mugg\\tКружка كوب\\n%.0s' $(seq 1000))
  long_barcode=$(printf '0123456789%.0s' $(seq 2000))
  xdotool mousemove --window "$pwid" 200 432 click 1
  sleep 0.3
  xdotool key ctrl+a
  clip "$long_description"
  xdotool key ctrl+v
  sleep 0.5
  xdotool mousemove --window "$pwid" 200 479 click 1
  sleep 0.3
  xdotool key ctrl+a
  clip "$long_barcode"
  xdotool key ctrl+v
  sleep 0.5
  xvfb_shot long-pasted
  xdotool mousemove --window "$pwid" 948 702 click 1
  sleep 1
  xdotool key Return # "Product Saved"
  description_hex=$(printf '%b' "$long_description" | od -An -tx1 | tr -d ' \n' | tr a-f A-F)
  stored=$(xvfb_sql_await "select Description = cast(x'$description_hex' as text) and Barcode = '$long_barcode'
    from Product where ID = 2;" 1)
  [ "$stored" = "1" ] || failures+=("the 20,000 characters pasted into the jeans' description and barcode were stored as $(
    xvfb_sql "select length(Description) || ' and ' || length(Barcode) from Product where ID = 2;") characters")

  # New Stock for the jeans (Inventory tab, Build Stock; Acme preselected from its empty
  # receipt): "12 pcs" pasted into the quantity is refused whole; "12" is taken.
  xdotool mousemove --window "$pwid" 200 318 click 1
  sleep 0.5
  xdotool mousemove --window "$pwid" 451 637 click 1
  if stock=$(xvfb_find_window "^New Stock$" 60); then
    sleep 0.5
    xdotool mousemove --window "$stock" 484 388 click 1
    sleep 0.3
    xdotool key ctrl+a
    clip '12 pcs'
    xdotool key ctrl+v
    sleep 0.5
    xvfb_shot quantity-refused
    xdotool key ctrl+a
    clip '12'
    xdotool key ctrl+v
    sleep 0.3
    xdotool mousemove --window "$stock" 591 492 click 1
    sleep 1
    xdotool key Return # "Inventory Saved"
    received=$(xvfb_sql_await "select sum(OriginalQty) from Inventory where ProductID = 2;" 12)
    [ "$received" = "12" ] || failures+=("New Stock stored '$received' units after \"12 pcs\" was refused and \"12\" pasted")
  else
    failures+=("New Stock did not open")
  fi
  xdotool windowactivate --sync "$pwid" 2>/dev/null || xdotool windowfocus --sync "$pwid" 2>/dev/null || true
  xdotool key Escape
  xvfb_wait 30 xvfb_window_gone "^Product Setup$" || failures+=("Escape left Product Setup open")
else
  failures+=("the product window did not open")
fi

# The register, started again on the file (the focus is in the product search after the login).
# In the line dialog the first Return makes Done the default; "5" pasted over the quantity takes
# that away again, so the next Return only recounts and the one after it confirms five units.
xvfb_quit_app
xvfb_start_app
xvfb_login_root
xdotool type --delay 60 "teacup"
xdotool key Return
if dialog=$(xvfb_find_window '^Teacup$' 60); then
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key Return
  sleep 0.5
  xdotool key ctrl+a
  clip '5'
  xdotool key ctrl+v
  sleep 0.3
  xdotool key Return
  sleep 0.5
  xvfb_shot quantity-pasted
  if xvfb_window_gone '^Teacup$'; then
    failures+=("the Return after a pasted quantity confirmed the line at once")
  else
    xdotool key Return
    xvfb_wait 30 xvfb_window_gone '^Teacup$' || failures+=("the second Return left the line dialog open")
  fi
  held=$(xvfb_sql_await "select itemOnHold from Inventory where ID = 1;" 5)
  [ "$held" = "5" ] || failures+=("the line holds '$held' units after \"5\" was pasted")
else
  failures+=("no line dialog for the teacup")
fi

# The barcode pasted into Product Setup scans: the teacup is sold once more.
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
xdotool type --delay 60 "7310865004703"
xdotool key Return
sleep 1
if dialog=$(xvfb_find_window '^Teacup$' 5); then
  xvfb_confirm_line_dialog '^Teacup$'
fi
held=$(xvfb_sql_await "select itemOnHold from Inventory where ID = 1;" 6)
[ "$held" = "6" ] || failures+=("the barcode pasted into Product Setup did not scan (the teacup holds '$held')")

xvfb_quit_app
xvfb_report "a barcode pasted with its tab scans, a pasted word searches, 20,000 pasted characters are stored whole, a quantity with a unit is refused and a pasted quantity is heard by the line dialog"
