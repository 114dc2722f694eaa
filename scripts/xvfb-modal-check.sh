#!/usr/bin/env bash
# A box minimised and another program visited, under the jwm window manager. Logs in as root,
# types "teacup" and Return; in the line dialog types quantity 3, minimises the dialog and
# restores it, gives another program's window the keyboard and the dialog again, and confirms:
# the line holds 3 teacups, and the register has the keyboard back, so "teacup" typed next lands
# in its search field and sells one more (4 held). Leaves screenshots in $OUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
OUT_DIR=${OUT_DIR:-$BUILD_DIR/xvfb-modal-check}
export XVFB_NEEDS="jwm xprop xeyes"

source scripts/xvfb-common.sh
xvfb_enter "$0" "${1:-}"

xvfb_workspace
xvfb_start_wm
: >"$OUT_DIR/app.log"
xvfb_first_start_with_products
held() { xvfb_sql "select sum(itemOnHold) from Inventory where ProductID = 2;"; }

xvfb_start_app
xvfb_login_root
xdotool type --delay 60 "teacup"
xdotool key Return
dialog=$(xvfb_find_window '^Teacup$') || xvfb_fail "no line dialog"
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 60 "3"
sleep 0.5

# Minimised, the dialog is still waited for: nothing is added, and restored it shows the 3.
xdotool windowminimize --sync "$dialog"
sleep 1
xvfb_shot minimised
[ "$(held)" = 0 ] || xvfb_fail "minimising the dialog added the line"
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowmap --sync "$dialog"
sleep 1

# Another program takes the keyboard, then the dialog again, and Return twice confirms it.
xvfb_start_other_program
xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus --sync "$other"
sleep 0.5
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key Return
xvfb_wait 30 xvfb_window_gone '^Teacup$' || xvfb_fail "the line dialog stayed open"
xvfb_wait 10 xvfb_sql_is "select sum(itemOnHold) from Inventory where ProductID = 2;" 3 ||
  xvfb_fail "the line does not hold the 3 typed before the minimise (holds $(held))"
sleep 1
xvfb_shot closed
[ "$(xdotool getactivewindow)" = "$wid" ] || xvfb_fail "the register did not get the keyboard back"

# The next word typed goes to the register's search field, not to the other program.
xdotool type --delay 60 "teacup"
xdotool key Return
xvfb_find_window '^Teacup$' >/dev/null || xvfb_fail "the word typed after the dialog closed sold nothing"
xvfb_confirm_line_dialog '^Teacup$'
xvfb_wait 10 xvfb_sql_is "select sum(itemOnHold) from Inventory where ProductID = 2;" 4 ||
  xvfb_fail "the second teacup is not held (holds $(held))"
kill "$other_pid" 2>/dev/null || true
xvfb_quit_app
echo "xvfb modal check: the minimised line dialog kept its 3 and was waited for, and the register took the keyboard back from the other program (screenshots in $OUT_DIR)"
