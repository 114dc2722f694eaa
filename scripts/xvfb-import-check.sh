#!/usr/bin/env bash
# Starts Tillvik on a virtual X display with a fresh data folder, logs in as root and opens
# Tool > Import with the keyboard. On the product tab it opens, through the file dialog, a file
# whose second line holds a quote that never closes, followed by two sound lines; on the
# customer tab a file where the same happens to Anna Berg's last name. Each opening names the
# line in a message, and each Import says how many rows it stored; the product file's last row
# allows a mark up with no highest price, so Import lists it and leaves it out. Then a product
# file as a French spreadsheet saves it (semicolons, decimal commas, a byte order mark). Checks the
# products and customers stored, with their Swedish, Greek and French names. Leaves screenshots
# in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-import-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

# Inside the virtual display.
xvfb_workspace
heading="Family,Category,Barcode,Product Code,Description,Color,Size,CF1,CF2,CF5,Cost,Selling Price,Supplier"
heading+=",Inventory Count,Discountable,Discount Rate,Allow Mark Down,Lowest price,Allow Mark Up,Highest price"
heading+=",Is Consignment,Consignment Share,Inventorized,Discontinue,Tax 1,Tax 2"
printf '%s\n%s\n%s\n%s\n%s\n' "$heading" \
  'Default,Default,8001,BAD1,"Unclosed quote,NA,,,,,2,5,Acme,1,,,,,,,,,,,,' \
  'Kläder,Ylle,8002,GOOD2,Mössa,,,,,,3,7,Acme,2,,,,,,,,,,,,' \
  'Ρούχα,Κασκόλ,8003,GOOD3,Μάλλινο κασκόλ,,,,,,4,9,Acme,3,,,,,,,,,,,,' \
  'Kök,Muggar,8004,LIM4,Mugg,,,,,,2,12,Acme,1,N,0,N,0,Y,,,,,,,' >"$work/products.csv"
# As a French spreadsheet saves it: a byte order mark, semicolons and decimal commas.
printf '\xEF\xBB\xBF%s\n%s\n' \
  'Famille;Catégorie;Code-barres;Référence;Description;Couleur;Taille;C1;C2;C5;Coût;Prix;Fournisseur;Stock;Remise;Taux;Baisse;Prix bas;Hausse;Prix haut;Dépôt;Part;Inventorié;Arrêté;Taxe 1;Taxe 2' \
  'Robe;Femme;3760001000001;ROB1;Robe bleue été;Bleu;XS;;;;12,50;39,90;Élégance;3;;;;;;;;;;;;' >"$work/french.csv"
printf '%s\n%s\n%s\n%s\n' "First Name,Last Name,Email,Phone,ID Number,Issued,Expires,Address" \
  'Anna,"Berg,anna@x.se,070-1,,,,Lund' \
  'Björn,Åkesson,bjorn@x.se,070-2,,,,Storgatan 1' \
  'Ελένη,Παπαδοπούλου,eleni@x.gr,210-3,,,,Αθήνα' >"$work/customers.csv"

failures=()
# Chooses the file $1 in the open-file dialog that the click before it opened.
choose_file() {
  local dialog
  dialog=$(xvfb_focused_other_window "$wid" "$import") || xvfb_fail "no file dialog"
  sleep 0.5
  xdotool type --delay 30 "$1"
  xdotool key Return
  xvfb_wait 30 xvfb_window_closed "$dialog" || xvfb_fail "the file dialog stayed open"
}
# Screenshots the message now shown as $1 and answers it with Return.
message() {
  local box
  box=$(xvfb_focused_other_window "$wid" "$import") || { failures+=("no message for $1"); return; }
  xvfb_settled xvfb_picture_sum "$box" >/dev/null
  xwd -id "$box" -silent >"$OUT_DIR/$1.xwd"
  xdotool key Return
  xvfb_wait 30 xvfb_window_closed "$box" || failures+=("the message $1 stayed open")
}

# Tool > Import with the keyboard (the File menu by its key, one menu to the right, its one
# item); sets import (the window) and bar (what its menu bar takes above the form).
open_import() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool key alt+f
  sleep 0.5
  xdotool key Right Return
  import=$(xvfb_find_window '^Import$') || xvfb_fail "no import window"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$import")"
  bar=$((HEIGHT > 545 ? HEIGHT - 545 : 0))
}
# On the tab in front: Open (left 20, top 440 on the form), the file $2, the message naming its
# line unless $4 says the file has none, Import (right of Open), the question, the list of rows
# left out when $3 says there is one, and the closing message; screenshots named by $1.
import_file() {
  xdotool mousemove --window "$import" 70 $((bar + 455)) click 1
  choose_file "$2"
  [ -n "${4:-}" ] || message "$1-unclosed"
  xwd -id "$import" -silent >"$OUT_DIR/$1-preview.xwd"
  xdotool mousemove --window "$import" 180 $((bar + 455)) click 1
  sleep 1
  message "$1-question"
  [ -z "${3:-}" ] || message "$1-left-out"
  message "$1-done"
}

xvfb_start_app
xvfb_login_root
open_import
import_file product "$work/products.csv" left-out
# The window closed with the import; it opens again for the customers, on the "Customer Info"
# tab (second on the tab bar at the top).
open_import
xdotool mousemove --window "$import" 150 $((bar + 22)) click 1
sleep 0.5
import_file customer "$work/customers.csv"
# Once more on the product tab, for the file saved with semicolons.
open_import
import_file french "$work/french.csv" "" plain
xvfb_pictures product-unclosed product-preview product-question product-left-out product-done customer-unclosed \
  customer-preview customer-question customer-done french-preview french-question french-done
xvfb_quit_app

products=$(xvfb_sql "select group_concat(ProductCode || '=' || Description || '=' || SellingPrice, ' / ') from
  (select * from Product order by ID);")
customers=$(xvfb_sql "select group_concat(FirstName || '=' || LastName || '=' || Email, ' / ') from
  (select * from Customers order by ID);")
want_products='BAD1="Unclosed quote=5.0 / GOOD2=Mössa=7.0 / GOOD3=Μάλλινο κασκόλ=9.0 / ROB1=Robe bleue été=39.9'
want_customers='Anna="Berg=anna@x.se / Björn=Åkesson=bjorn@x.se / Ελένη=Παπαδοπούλου=eleni@x.gr'
[ "$products" = "$want_products" ] || failures+=("the products stored are '$products'")
[ "$customers" = "$want_customers" ] || failures+=("the customers stored are '$customers'")
families=$(xvfb_sql "select group_concat(item, ' / ') from Family;")
[ "$families" = "Default / Kläder / Ρούχα / Robe" ] || failures+=("the families are '$families'")
xvfb_report "each file's unclosed quote was named and its three rows were imported; a product whose highest price is empty with mark up allowed was left out; a file saved with semicolons and decimal commas was read as written"
