#!/usr/bin/env bash
# Starts Tillvik windowed (menu bars shown) on a virtual X display with a fresh data folder
# holding one product, and quits it from a dialog of the product window, a fresh start each
# time: from the box of the "+" beside the colour box with "QuitBlue" typed in it, and from New
# Stock with a quantity of 77 typed, once by Ctrl+Q and once by clicking File and Quit on the
# dialog's own menu bar. Each time the program must end by itself with status 0, having stored
# a logout and its quitting event, and nothing that was typed: no colour QuitBlue, no stock
# layer, no stock event. Leaves a screenshot of each dialog before its quit in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-quit-from-dialog-check}

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace
failures=()

# A first start makes the file (full screen off, so every window shows its menu bar); then the
# product the dialogs are opened for.
xvfb_start_app
xvfb_quit_app
xvfb_sql "insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, Cost, MarkDelete, Discontinued)
            values (1, 'JN-01', 'Blue jeans', 'NA', 'NA', 60, 21.5, 0, 0);
          insert into SearchTable values (1, 0);
          select 1;" >/dev/null
[ "$(xvfb_sql "select fullScreen from CompanyPreference;")" = 0 ] ||
  xvfb_fail "a new file starts in full screen, where no window shows its menu bar"

# The program's shown window that is none of those named in $1, waiting up to thirty seconds.
new_window() {
  local id end=$((SECONDS + 30))
  while [ $SECONDS -lt $end ]; do
    for id in $(xdotool search --onlyvisible --class tillvik 2>/dev/null); do
      [[ " $1 " == *" $id "* ]] || { echo "$id"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# What a window's menu bar takes above its form, $2 pixels high.
bar_of() {
  local HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep '^HEIGHT=')"
  echo $((HEIGHT - $2))
}

# True once the picture of window $1, saved as $3, differs from the one in $2 in more than a
# text cursor's pixels.
typing_shows() {
  xwd -id "$1" -silent >"$3" && [ "$( (cmp -l "$2" "$3" 2>/dev/null || true) | wc -l)" -ge 300 ]
}

# Opens the dialog $1 ("colour" or "stock") of the product window in a fresh start, types into
# it, asks for the quit by $2 ("key" or "menu") and records what does not hold afterwards.
quit_from() {
  local run="quit by $2 from the $1 dialog" logouts quits stocks layers pwid pbar did dbar fx fy text
  local status=0
  logouts=$(xvfb_events 1)
  quits=$(xvfb_events 12)
  stocks=$(xvfb_events 32)
  layers=$(xvfb_sql "select count(*) from Inventory;")

  xvfb_start_app
  xvfb_login_root
  xvfb_register_places
  xdotool mousemove --window "$wid" 61 $((bar + 32)) click 1 # "Product" in the top bar
  pwid=$(xvfb_find_window "^Product Setup$") || xvfb_fail "$run: the product window did not open"
  sleep 1
  pbar=$(bar_of "$pwid" 725)
  # Keys go to the window under the pointer: it rests on the list while the word is typed.
  xdotool mousemove --window "$pwid" 300 $((pbar + 155))
  xdotool type --delay 80 "jeans"
  sleep 1.5
  xdotool click 1
  sleep 1
  if [ "$1" = colour ]; then
    xdotool mousemove --window "$pwid" 298 $((pbar + 530)) click 1 # "+" beside the colour box
    did=$(new_window "$wid $pwid") || xvfb_fail "$run: the colour box's \"+\" opened nothing"
    sleep 1
    dbar=$(bar_of "$did" 81)
    fx=110 fy=$((dbar + 50))
    text=QuitBlue
  else
    xdotool mousemove --window "$pwid" 200 $((pbar + 318)) click 1 # the Inventory tab
    sleep 0.5
    xdotool mousemove --window "$pwid" 451 $((pbar + 637)) click 1 # Build Stock
    did=$(xvfb_find_window "^New Stock$") || xvfb_fail "$run: New Stock did not open"
    sleep 1.5
    dbar=$(bar_of "$did" 541)
    fx=500 fy=$((dbar + 388)) # Qty, which a click selects whole
    text=77
  fi
  # The typing must reach the dialog, or the check of what was stored would prove nothing:
  # the dialog's picture before and after differs in more than the text cursor's pixels.
  xdotool mousemove --window "$did" "$fx" "$fy" click 1
  sleep 0.5
  xwd -id "$did" -silent >"$OUT_DIR/before-typing.xwd"
  xdotool type --delay 80 "$text"
  if ! xvfb_wait 30 typing_shows "$did" "$OUT_DIR/before-typing.xwd" "$OUT_DIR/$1-$2.xwd"; then
    failures+=("$run: \"$text\" typed into the dialog did not show in it")
  fi
  rm -f "$OUT_DIR/before-typing.xwd"
  xvfb_pictures "$1-$2"

  if [ "$2" = key ]; then
    xdotool key ctrl+q
  else
    xdotool mousemove --window "$did" 15 $((dbar / 2)) click 1 # "File"
    local menu
    if menu=$(new_window "$wid $pwid $did"); then
      sleep 0.5
      xdotool mousemove --window "$menu" 30 12 click 1 # "Quit", its first item
    else
      failures+=("$run: a click on File in the dialog's menu bar opened no menu")
    fi
  fi
  # The program's end is what is waited for: it may come between two looks.
  if ! xvfb_wait 60 xvfb_app_ended; then
    failures+=("$run: the program was still running 60 seconds after the quit")
    xvfb_shot "$1-$2-still-running"
    xvfb_pictures "$1-$2-still-running"
    kill "$app_pid" 2>/dev/null || true
  fi
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" = 0 ] || failures+=("$run: the program ended with status $status (see $OUT_DIR/app.log)")

  [ "$(xvfb_events 1)" = $((logouts + 1)) ] ||
    failures+=("$run: $(($(xvfb_events 1) - logouts)) logout events stored, not 1")
  [ "$(xvfb_events 12)" = $((quits + 1)) ] ||
    failures+=("$run: $(($(xvfb_events 12) - quits)) quitting events stored, not 1")
  local stored
  stored=$(xvfb_sql "select (select count(*) from Color where lower(item) = 'quitblue') || ' colour, ' ||
                            ((select count(*) from Inventory) - $layers) || ' stock layers, ' ||
                            (select count(*) from Inventory where Balance = 77 or OriginalQty = 77) ||
                            ' holding 77, ' || ((select count(*) from UserEvent where EventType = 32) - $stocks) ||
                            ' stock events';")
  [ "$stored" = "0 colour, 0 stock layers, 0 holding 77, 0 stock events" ] ||
    failures+=("$run: what was typed was stored: $stored")
  echo "  $run: status $status, events 1 and 12 stored: $(($(xvfb_events 1) - logouts)) and $(($(xvfb_events 12) - quits))"
}

for dialog in colour stock; do
  for how in key menu; do
    quit_from "$dialog" "$how"
  done
done

xvfb_report "from the colour box and from New Stock, by Ctrl+Q and by File > Quit, the program ended with status 0, logged out, stored its quitting and nothing typed"
