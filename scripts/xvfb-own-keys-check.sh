#!/usr/bin/env bash
# Starts Tillvik windowed (menu bars shown) on a virtual X display with a fresh data folder
# holding one product and one paid invoice of it, logs in as root, and presses Escape where
# another window than the register takes it, with real keys and clicks:
# - the customer panel, New customer, "Astrid" typed, the register's Edit menu opened by a click
#   and left by one Escape, which gives the keys back: Save then stores Astrid;
# - New customer with only a phone typed: Save says a name is wanted, Escape dismisses that,
#   and a last name typed afterwards is saved with the phone;
# - the line dialog of a sale, its Tool menu opened by a click and left by one Escape: the
#   dialog stays, and Escape in the dialog itself then cancels it with nothing held;
# - refund mode with the invoice loaded, Start Over, Escape on its question: the question comes
#   once, and refund mode with its invoice stays (its line opens the refund box, and Escape
#   there, or in the product window opened over it, closes that window alone);
# - with the drawer on a pseudo-terminal (where the machine allows one, see xvfb_drawer_pty):
#   F4 pressed in Product Setup opens the drawer and logs one event, F4 held down there for a
#   second and a half opens it once more, not again and again, and F4 pressed twice 30 ms apart
#   opens it twice; F4 in the Import window (Tool > Import) opens it too;
# - Product Setup again, MUG typed with Return in its search and the Mug row clicked, so its
#   list has the focus: Escape closes the window, and reaches nothing behind it;
# - with the drawer, a Teacup sale and two different keys pressed 15 ms apart: F4 then F3 opens
#   the drawer at once and then asks whether to hold the sale; F3 then F4 asks, and after No
#   the drawer stays shut (the F4 was typed before the question came up).
# Leaves screenshots of each step in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-own-keys-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace
failures=()

# A first start makes the file (full screen off, so every window shows its menu bar); then the
# product with four units left and the invoice that sold the fifth.
xvfb_start_app
xvfb_quit_app
today=$(date '+%Y-%m-%d %H:%M:%S')
xvfb_sql "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
            MarkDelete, Discountable) values (1, '', 'TC1', 'Teacup', 1.5, 4.25, 1, 0, 0, 0);
          insert into SearchTable (id, weight) values (1, 0);
          insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values (1, 1, 5, 4, 1.5, 0);
          insert into Invoice (ID, CreationDate, InvoiceType, InvoiceSubTotal, TaxApplied, Tax2Applied, InvoiceTotal,
            PaymentType, PaymentAmount, ChangeAmount, UserID, CustomerID)
            values (1, '$today', 0, 4.25, 1, 1, 4.25, 6, 4.25, 0, 1, 0);
          insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Inventoried, Discontinued,
            MarkDelete, Discountable) values (2, '', 'MUG1', 'Mug', 2, 6.5, 0, 0, 0, 0);
          insert into SearchTable (id, weight) values (2, 0);
          insert into InvoiceItem (ID, InvoiceID, InvoiceItemType, ProductID, SellingPrice, discountString,
            discountValue, qty, LineTotal, UserID, ProductCode, ProductDescription, CreationDate, Margin,
            SupplierCostSum) values (1, 1, 0, 1, 4.25, '0.00', 0, 1, 4.25, 1, 'TC1', 'Teacup', '$today', 2.75, 1.5);
          insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) values (1, 1, 0, 4.25);
          insert into InvoiceRelation (ID, OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) values (1, 1, 1, 1);
          select 1;" >/dev/null
[ "$(xvfb_sql "select fullScreen from CompanyPreference;")" = 0 ] ||
  xvfb_fail "a new file starts in full screen, where no window shows its menu bar"
if xvfb_drawer_pty; then
  xvfb_sql "update CompanyPreference set useCashDrawer = 1, drawerDeviceName = '$drawer_port'; select 1;" >/dev/null
else
  echo "note: no drawer on a pseudo-terminal here (no /dev/ttyS0 or no private mount namespace); F4 is not tried" >&2
fi

# The program's shown windows, one line.
shown_windows() { xdotool search --onlyvisible --class tillvik 2>/dev/null | sort | tr '\n' ' '; }
# The first shown window that is none of those named in $1, waiting up to $2 seconds (thirty
# unless given).
new_window() {
  local id end=$((SECONDS + ${2:-30}))
  while [ $SECONDS -lt $end ]; do
    for id in $(xdotool search --onlyvisible --class tillvik 2>/dev/null); do
      [[ " $1 " == *" $id "* ]] || { echo "$id"; return 0; }
    done
    sleep 0.2
  done
  return 1
}
# A screenshot of window $2 by itself as $OUT_DIR/$1.xwd: a display without a window manager
# may leave the windows above the register black in the whole-screen shot.
window_shot() { xwd -id "$2" -silent >"$OUT_DIR/$1.xwd" 2>/dev/null || true; }
# Whether window $1 is shown, and whether it is gone.
shown() { [[ " $(shown_windows) " == *" $1 "* ]]; }
gone() { ! shown "$1"; }
# A click at a point of window $1 ($2, $3), then a second for the program to answer.
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 1; }
# Opens the menu under the point ($2, $3) of window $1 by a click and leaves it as a user does:
# one Escape closes the menu and gives the keys back to the field that had them.
# $4 names the case. False, with a finding, when no menu opened or Escape left it open.
menu_then_escape() {
  local known menu
  known=$(shown_windows)
  click_in "$1" "$2" "$3"
  if ! menu=$(new_window "$known"); then
    failures+=("$4: a click on the menu bar opened no menu")
    return 1
  fi
  window_shot "$4-menu" "$menu"
  xdotool key Escape
  sleep 1
  if ! xvfb_wait 30 gone "$menu"; then
    failures+=("$4: Escape left the menu open")
    return 1
  fi
}

xvfb_start_app
xvfb_login_root
xvfb_register_places
drawer_got() { [ "$(xvfb_drawer_bytes)" = "$1" ]; }

# Case 1: F2, New customer (the focus goes to First Name), "Astrid", Edit menu and out, Save.
xvfb_press_for_page F2 || xvfb_fail "F2 showed no customer panel"
xvfb_click_at $((right + 784 + 49)) $((bar + 304 + 19))
xdotool type --delay 60 "Astrid"
if menu_then_escape "$wid" 94 $((bar / 2)) case1; then
  xvfb_shot case1-after-escape
  xvfb_click_at $((right + 913 + 35)) $((bar + 678 + 19)) # Save
  xvfb_shot case1-saved
  xvfb_wait 30 xvfb_sql_is "select count(*) from Customers where FirstName = 'Astrid';" 1 ||
    failures+=("case 1: after Escape left the register's Edit menu, Save did not store Astrid")
fi

# Case 2: New customer, a phone only, Save: the name message; Escape dismisses it. The panel
# and the phone stay: a last name typed now is saved with the phone.
xvfb_click_at $((right + 784 + 49)) $((bar + 304 + 19))
xvfb_click_at $((right + 628 + 63)) $((bar + 404 + 11)) # Phone
xdotool type --delay 60 "0701234567"
known=$(shown_windows)
xvfb_click_at $((right + 913 + 35)) $((bar + 678 + 19))
if message=$(new_window "$known"); then
  window_shot case2-message "$message"
  xdotool key Escape
  sleep 1
  xvfb_wait 30 gone "$message" || failures+=("case 2: Escape left the name message open")
  xvfb_shot case2-after-escape
  xvfb_click_at $((right + 851 + 67)) $((bar + 373 + 11)) # Last Name
  xdotool type --delay 60 "Lind"
  xvfb_click_at $((right + 913 + 35)) $((bar + 678 + 19))
  xvfb_shot case2-saved
  xvfb_wait 30 xvfb_sql_is "select count(*) from Customers where LastName = 'Lind' and Phone = '0701234567';" 1 ||
    failures+=("case 2: the phone typed before the name message was not kept for the save")
else
  failures+=("case 2: Save with only a phone showed no message")
fi

# Escape in the register itself still closes the customer panel. A word typed over the search
# field's whole text then finds one hit, which is sold at once through its line dialog.
xdotool key Escape
sleep 1
xvfb_click_at $((right + 522 + 235)) $((bar + 108 + 12))
xdotool key ctrl+a
xdotool type --delay 60 "teacup"
xvfb_shot sale-typed
xdotool key Return

# Case 3: the line dialog's Tool menu and out of it by Escape: the dialog stays open. Escape in
# the dialog then cancels it, and no unit is held.
if dialog=$(xvfb_find_window '^Teacup$'); then
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$dialog" | grep '^HEIGHT=')"
  dbar=$((HEIGHT - 586))
  if menu_then_escape "$dialog" 55 $((dbar / 2)) case3; then
    window_shot case3-after-escape "$dialog"
    if shown "$dialog"; then
      xdotool key Escape
      xvfb_wait 30 gone "$dialog" || failures+=("case 3: Escape in the line dialog itself did not cancel it")
    else
      failures+=("case 3: Escape on the line dialog's Tool menu closed the line dialog too")
    fi
  fi
  [ "$(xvfb_sql "select itemOnHold from Inventory where ID = 1;")" = 0 ] ||
    failures+=("case 3: the cancelled line dialog left a unit held")
else
  failures+=("case 3: no line dialog for the sale")
fi

# Case 5: refund mode (its button in the top bar), invoice 1 loaded, Start Over asks; Escape
# answers No. No second question, and the invoice's line still opens the refund box.
xvfb_click_at $((735 + 43)) $((bar + 32))
xdotool type --delay 60 "1"
xdotool key Return
sleep 1
xvfb_shot case5-loaded
known=$(shown_windows)
xvfb_click_at $((29 + 106)) $((bar + 670 + 25)) # Start Over
if question=$(new_window "$known"); then
  window_shot case5-question "$question"
  xdotool key Escape
  sleep 1
  xvfb_wait 30 gone "$question" || failures+=("case 5: Escape left the question open")
  if new_window "$known" 2 >/dev/null; then
    failures+=("case 5: the question came again after Escape answered No")
    window_shot case5-asked-again "$(new_window "$known")"
    xdotool key Return
    sleep 1
  fi
  xvfb_shot case5-after-no
  xvfb_click_at 150 $((bar + 162)) # the loaded line
  xvfb_click_at $((right + 537 + 61)) $((bar + 669 + 17)) # Mark refund item
  if refund=$(xvfb_find_window '^Refund$' 30); then
    window_shot case5-refund-box "$refund"
    xdotool key Escape
    xvfb_wait 30 gone "$refund" || failures+=("case 5: Escape left the refund box open")
    if new_window "$known" 2 >/dev/null; then
      failures+=("case 5: Escape in the refund box also reached the register")
    fi
  else
    failures+=("case 5: after No the invoice's line opened no refund box: refund mode was left")
  fi
else
  failures+=("case 5: Start Over in refund mode asked nothing")
fi
xvfb_shot case5-end

# Still in refund mode: Escape closes the product window, and that is all it does.
known=$(shown_windows)
xvfb_click_at 61 $((bar + 32)) # "Product" in the top bar
if products=$(xvfb_find_window "^Product Setup$" 30); then
  sleep 1
  xdotool windowfocus --sync "$products" 2>/dev/null || true
  # F4 over the product window opens the drawer with one event; held down, it opens it once.
  if [ -n "${drawer_port:-}" ]; then
    opened=$(xvfb_events 2)
    xdotool key F4
    xvfb_wait 30 drawer_got 77 || failures+=("F4 in Product Setup sent \"$(xvfb_drawer_bytes)\" to the drawer, not 77")
    xvfb_wait 30 xvfb_events_above 2 "$opened" || failures+=("F4 in Product Setup logged no drawer event")
    xdotool keydown F4
    sleep 1.5
    xdotool keyup F4
    # The opening comes through the terminal's reader and the event through a commit: both are
    # waited for; a held key's repeats would show in the count of the two fast presses below.
    xvfb_wait 30 drawer_got 7777 ||
      failures+=("F4 held in Product Setup: the drawer got \"$(xvfb_drawer_bytes)\" in all, not 7777")
    xvfb_wait 30 xvfb_events_above 2 $((opened + 1)) && [ "$(xvfb_events 2)" = $((opened + 2)) ] ||
      failures+=("F4 pressed, then held, in Product Setup logged $(($(xvfb_events 2) - opened)) drawer events, not 2")
    # Two quick presses are two openings, however close together.
    xdotool key --delay 30 F4 F4
    xvfb_wait 30 drawer_got 77777777 ||
      failures+=("F4 pressed twice fast in Product Setup: the drawer got \"$(xvfb_drawer_bytes)\" in all, not 77777777")
    xvfb_wait 30 xvfb_events_above 2 $((opened + 3)) ||
      failures+=("F4 pressed twice fast in Product Setup logged $(($(xvfb_events 2) - opened - 2)) drawer events, not 2")
    window_shot product-after-f4 "$products"
  fi
  xdotool key Escape
  xvfb_wait 30 gone "$products" || failures+=("Escape left the product window open")
  if new_window "$known" 2 >/dev/null; then
    failures+=("Escape that closed the product window also reached the register (it asked to start over)")
  fi
else
  failures+=("the product window did not open")
fi

# Escape with the focus in Product Setup's list: MUG and Return in its search field, the Mug
# row clicked (the product loads into the form), Escape closes the window and does no more.
known=$(shown_windows)
xvfb_click_at 61 $((bar + 32)) # "Product" in the top bar
if products=$(xvfb_find_window "^Product Setup$" 30); then
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$products" | grep '^HEIGHT=')"
  pbar=$((HEIGHT - 725))
  click_in "$products" $((34 + 100)) $((pbar + 83 + 10)) # the search field
  xdotool type --delay 60 "MUG"
  xdotool key Return
  sleep 1
  click_in "$products" $((34 + 300)) $((pbar + 118 + 25 + 12)) # the first row under the heading
  window_shot product-list-row "$products"
  xdotool key Escape
  if xvfb_wait 30 gone "$products"; then
    if new_window "$known" 2 >/dev/null; then
      failures+=("Escape in Product Setup's list also reached the register")
    fi
  else
    failures+=("Escape with the focus in Product Setup's list left the window open")
    window_shot product-list-escape "$products"
    xdotool key Tab Escape
    xvfb_wait 30 gone "$products" || xvfb_fail "Product Setup stayed open after Tab and Escape too"
  fi
else
  failures+=("the product window did not open a second time")
fi

# F4 over the Import window (Tool > Import, opened with the keyboard: the File menu by its key,
# one menu to the right, its one item) opens the drawer too; Exit closes the window.
if [ -n "${drawer_port:-}" ]; then
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  opened=$(xvfb_events 2)
  sent=$(xvfb_drawer_bytes)
  xdotool key alt+f
  sleep 0.5
  xdotool key Right Return
  if import=$(xvfb_find_window '^Import$' 30); then
    sleep 1
    xdotool key F4
    xvfb_wait 30 drawer_got "${sent}77" || failures+=("F4 in the Import window sent nothing to the drawer")
    xvfb_wait 30 xvfb_events_above 2 "$opened" || failures+=("F4 in the Import window logged no drawer event")
    window_shot import-after-f4 "$import"
    eval "$(xdotool getwindowgeometry --shell "$import")"
    xdotool mousemove --window "$import" $((803 + 50)) $((HEIGHT - 545 + 500 + 15)) click 1 # Exit
    xvfb_wait 30 gone "$import" || failures+=("Exit left the Import window open")
  else
    failures+=("Tool > Import opened no window")
  fi
fi

# Two different keys 15 ms apart act in the order pressed, each as if pressed alone, on a sale
# of one Teacup: F4 then F3 opens the drawer before the hold question is up; F3 then F4 asks,
# and after No (Escape) the F4 typed before the question opens nothing. On a fresh start, so
# the register holds no refund mode and no sale from the cases before.
if [ -n "${drawer_port:-}" ]; then
  xvfb_quit_app
  xvfb_start_app
  xvfb_login_root
  xvfb_register_places
  xvfb_sell "teacup" '^Teacup$'
  for order in "F4 F3" "F3 F4"; do
    sent=$(xvfb_drawer_bytes)
    known=$(shown_windows)
    xdotool key --delay 15 $order
    if question=$(new_window "$known"); then
      # What the drawer got while the question is up: the terminal's reader may pass it on a
      # moment later, so the opening F4 then F3 asks for is waited for before No.
      if [ "$order" = "F4 F3" ]; then
        xvfb_wait 30 drawer_got "${sent}77" || true
      fi
      got=$(xvfb_drawer_bytes)
      window_shot "pair-${order// /-}-question" "$question"
      if [ "$order" = "F4 F3" ]; then
        [ "$got" = "${sent}77" ] ||
          failures+=("F4 then F3 15 ms apart: the drawer got \"${got#"$sent"}\" before the hold question, not 77")
      else
        [ "$got" = "$sent" ] || failures+=("F3 then F4 15 ms apart: the drawer opened while the hold question was up")
      fi
      xdotool key Escape
      xvfb_wait 30 gone "$question" || failures+=("$order: Escape left the hold question open")
      sleep 1.5
      if [ "$order" = "F3 F4" ] && [ "$(xvfb_drawer_bytes)" != "$sent" ]; then
        failures+=("F3 then F4 15 ms apart: the F4 typed before the hold question opened the drawer after No")
      fi
    else
      failures+=("$order 15 ms apart on a sale: no hold question came up")
    fi
  done
  xvfb_shot pair-after
  [ "$(xvfb_sql "select count(*) from Invoice;")" = 1 ] || failures+=("a fast pair of keys held the sale though No was answered")
fi

xvfb_pictures sale-typed case1-menu case1-after-escape case1-saved case2-message case2-after-escape case2-saved \
  case3-menu case3-after-escape case5-loaded case5-question case5-asked-again case5-after-no \
  case5-refund-box case5-end product-after-f4 product-list-row product-list-escape import-after-f4 \
  pair-F4-F3-question pair-F3-F4-question pair-after
xvfb_quit_app

drawer_said=""
[ -n "${drawer_port:-}" ] &&
  drawer_said="; F4 in Product Setup opened the drawer once per press, also twice fast, and once when held, and F4 opened it over Import; F4 then F3 15 ms apart opened the drawer before the hold question, F3 then F4 opened nothing after No"
xvfb_report "Escape on a menu, a message, the Start Over question, the product window and its product list acted there alone: Astrid and the phone were saved, the line dialog stayed, refund mode kept its invoice$drawer_said"
