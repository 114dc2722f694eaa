# Shared by the Xvfb checks (sourced, not run). xvfb_enter builds the program and runs the
# calling script again inside a virtual display of its own; xvfb_workspace gives that run its own
# data folder, database key and root password, so nothing secret is written and no earlier data is
# touched. Both expect BUILD_DIR and OUT_DIR to be set; XVFB_SCREEN may name the display's size
# ("1920x1080x24"), XVFB_SCREENS several sizes (the check then runs once on a display of each),
# XVFB_NEEDS further commands a check wants, XVFB_TARGETS further targets it
# runs from the build. With TILLVIK_XVFB_NO_BUILD=1 (the
# test suite, which has built everything) nothing is built.

# $1: the calling script, $2: its first argument ("--inside" once in the display).
xvfb_enter() {
  if [ "${2:-}" = "--inside" ]; then
    return
  fi
  local need
  for need in Xvfb xauth xdotool xwd sqlcipher ${XVFB_NEEDS:-}; do
    command -v "$need" >/dev/null || { scripts/install-deps.sh >/dev/null; break; }
  done
  if [ "${TILLVIK_XVFB_NO_BUILD:-}" != 1 ]; then
    BUILD_DIR="$BUILD_DIR" scripts/build.sh tillvik ${XVFB_TARGETS:-} >/dev/null
  fi
  [ -x "$BUILD_DIR/tillvik" ] || { echo "$BUILD_DIR/tillvik is missing: build it first" >&2; exit 1; }
  mkdir -p "$OUT_DIR"
  OUT_DIR=$(cd "$OUT_DIR" && pwd)
  export BUILD_DIR OUT_DIR
  local screen rc=0
  for screen in ${XVFB_SCREENS:-${XVFB_SCREEN:-1280x1024x24}}; do
    XVFB_SCREEN=$screen xvfb_run_display "$1" || rc=1
  done
  exit $rc
}

# Runs $1 --inside on a virtual display of its own and returns its status. The server picks a
# free display number itself (-displayfd), so checks started side by side never share or race
# for one; its cookie fits any display number and lives only in this run's folder.
xvfb_run_display() {
  local xdir xvfb_pid="" rc=0 cookie display="" attempt
  xdir=$(mktemp -d)
  [ -n "$xdir" ] && [ -d "$xdir" ] || { echo "no temporary folder for the display" >&2; return 1; }
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  : >"$xdir/auth"
  echo "ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 $cookie" |
    xauth -q -f "$xdir/auth" nmerge -
  : >"$OUT_DIR/xvfb.log"
  # A display is used once a client has got in with the cookie: a server that says it takes
  # connections and then keeps them out (as one started beside many others on a busy machine has
  # done) is ended and another one started, three times at most.
  for attempt in 1 2 3; do
    if xvfb_start_server "$xdir"; then
      break
    fi
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    xvfb_pid="" display=""
  done
  if [ -z "$display" ]; then
    echo "no virtual display took connections (see $OUT_DIR/xvfb.log)" >&2
    rm -rf "$xdir"
    return 1
  fi
  DISPLAY="$display" XAUTHORITY="$xdir/auth" XDG_RUNTIME_DIR="$xdir" \
    QT_QPA_PLATFORM=xcb bash "$1" --inside || rc=$?
  if [ $rc -ne 0 ] && grep -q "not created in the main() thread" "$OUT_DIR/app.log" 2>/dev/null; then
    echo "note: the program's start made another thread Qt's main thread (see $OUT_DIR/app.log)" >&2
  fi
  # The next display's run starts app.log afresh: what the program said on this one is kept.
  if [ -n "${XVFB_SCREENS:-}" ] && [ -f "$OUT_DIR/app.log" ]; then
    cp "$OUT_DIR/app.log" "$OUT_DIR/app-${XVFB_SCREEN%x*}.log"
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$xdir"
  return $rc
}

# Starts an X server with the cookie in $1/auth and sets xvfb_pid and display once a client got
# in; false when the server ended or kept clients out for thirty seconds.
xvfb_start_server() {
  local xdir=$1 lock end
  rm -f "$xdir/display"
  # Servers starting side by side may each take the other's socket while probing for a number:
  # one starts at a time, until it takes connections (the lock is not handed to the server).
  exec {lock}>"${TMPDIR:-/tmp}/tillvik-xvfb-start.lock"
  flock "$lock"
  # No reset when the last client leaves: a server resetting between the program's starts
  # would keep the next one out for its moment.
  Xvfb -displayfd 3 -auth "$xdir/auth" -nolisten tcp -noreset -screen 0 "${XVFB_SCREEN:-1280x1024x24}" \
    3>"$xdir/display" {lock}>&- >>"$OUT_DIR/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # The number is written once the server takes connections.
  while ! grep -q '^[0-9]' "$xdir/display" 2>/dev/null; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      exec {lock}>&-
      echo "Xvfb did not start" >>"$OUT_DIR/xvfb.log"
      return 1
    fi
    sleep 0.05
  done
  exec {lock}>&-
  display=":$(head -n 1 "$xdir/display")"
  end=$((SECONDS + 30))
  until DISPLAY="$display" XAUTHORITY="$xdir/auth" xdotool getdisplaygeometry >/dev/null 2>>"$OUT_DIR/xvfb.log"; do
    if [ $SECONDS -ge $end ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb on $display took no connection" >>"$OUT_DIR/xvfb.log"
      return 1
    fi
    sleep 0.2
  done
}

# Sets work (the folder), app_pid (empty) and db (the database file), empties app.log, and
# removes the folder and a program still running when the script ends.
xvfb_workspace() {
  work=$(mktemp -d)
  [ -n "$work" ] && [ -d "$work" ] || { echo "no temporary folder for the check" >&2; exit 1; }
  app_pid=""
  trap 'xvfb_end_app; rm -rf "$work"' EXIT
  # A step that fails outside a condition ends the check (set -e): it says which, and where.
  set -E
  trap 'echo "$(basename "$0" .sh): FAILED at line $LINENO: $BASH_COMMAND" >&2' ERR
  cp "$BUILD_DIR/tillvik" "$work/"
  : >"$OUT_DIR/app.log"
  export TILLVIK_DB_KEY="check-$RANDOM-$RANDOM"
  export TILLVIK_ROOT_PASSWORD="pw$RANDOM$RANDOM"
  db="$work/Data/DB/data_200801.kbx"
  app_prefix=()
}

# A cash drawer on a pseudo-terminal. The program lists only the machine's own serial ports, so
# it is started in a mount namespace of its own with the terminal mounted over the first of them
# (/dev/ttyS0): the drawer port of that name is then the terminal, and what the program sends it
# is appended to $work/drawer.bytes (read with xvfb_drawer_bytes). The serial library locks a
# port by a file named after it (LCK..ttyS0) in the machine's lock folder, which every program
# shares: the namespace gets empty lock folders of its own, so another program holding ttyS0
# never keeps the drawer shut. Sets drawer_port, the name to store, and app_prefix, which
# xvfb_start_app starts the program with. False, with nothing set, where the machine has no such
# port or makes no private mount namespace.
xvfb_drawer_pty() {
  local port=/dev/ttyS0 slave dir real locks=""
  [ -c "$port" ] && [ -x /usr/bin/python3 ] && unshare -m --propagation private true 2>/dev/null || return 1
  : >"$work/drawer.bytes"
  # The terminal's reader (Debian's own Python, see install-deps.sh) ends with this shell.
  /usr/bin/python3 -u - "$work/drawer.bytes" $$ >"$work/drawer.pty" <<'PY' &
import os, pty, select, sys
master, slave = pty.openpty()
print(os.ttyname(slave), flush=True)
with open(sys.argv[1], "ab", buffering=0) as out:
    while True:
        try:
            os.kill(int(sys.argv[2]), 0)
        except OSError:
            break
        if select.select([master], [], [], 0.5)[0]:
            out.write(os.read(master, 256))
PY
  xvfb_wait 30 test -s "$work/drawer.pty" || return 1
  slave=$(head -n 1 "$work/drawer.pty")
  drawer_port=${port#/dev/}
  # The lock folders the serial library looks in before the temporary ones, each once.
  for dir in /var/lock /run/lock /var/spool/locks /var/spool/uucp /etc/locks; do
    [ -d "$dir" ] || continue
    real=$(readlink -f "$dir")
    [[ ":$locks:" == *":$real:"* ]] || locks="${locks:+$locks:}$real"
  done
  app_prefix=(unshare -m --propagation private sh -c '
    slave=$0 port=$1 locks=$2
    shift 2
    mount --bind "$slave" "$port" || exit 1
    IFS=:
    for dir in $locks; do mount -t tmpfs -o mode=1777,size=1m tillvik-locks "$dir" || exit 1; done
    unset IFS
    exec "$@"' "$slave" "$port" "$locks")
}
# What the program has sent to the drawer so far.
xvfb_drawer_bytes() { cat "$work/drawer.bytes"; }

# Turns the named .xwd screenshots in OUT_DIR into .png where a converter is at hand
# (ImageMagick or netpbm).
xvfb_pictures() {
  local f
  for f in "$@"; do
    if command -v convert >/dev/null && convert "$OUT_DIR/$f.xwd" "$OUT_DIR/$f.png" 2>/dev/null; then
      rm -f "$OUT_DIR/$f.xwd"
    elif command -v xwdtopnm >/dev/null &&
      xwdtopnm "$OUT_DIR/$f.xwd" 2>/dev/null | pnmtopng >"$OUT_DIR/$f.png" 2>/dev/null; then
      rm -f "$OUT_DIR/$f.xwd"
    else
      rm -f "$OUT_DIR/$f.png"
    fi
  done
}

# Runs SQL on the run's database and prints the last line of its output. It waits for the
# program's own commit (which keeps readers out for its moment) instead of failing at once.
xvfb_sql() { sqlcipher -cmd ".timeout 10000" "$db" "PRAGMA key='$TILLVIK_DB_KEY';" "$@" | tail -n 1; }
# True when the answer of the SQL $1 is $2.
xvfb_sql_is() { [ "$(xvfb_sql "$1")" = "$2" ]; }
# The answer of the SQL $1 once it is $2, or else the answer thirty seconds on: what a gesture
# makes the program store (a commit after a dialog closed) is read once it is there.
xvfb_sql_await() {
  xvfb_wait 30 xvfb_sql_is "$1" "$2" || true
  xvfb_sql "$1"
}

# Ends the check as failed, naming the calling script, and says how the program ended when it did.
xvfb_fail() {
  local how=""
  if [ -n "${app_pid:-}" ] && ! kill -0 "$app_pid" 2>/dev/null; then
    local status=0
    wait "$app_pid" 2>/dev/null || status=$?
    how=", the program having ended with status $status"
    app_pid=""
  fi
  echo "$(basename "$0" .sh): FAILED, $1$how (see $OUT_DIR)" >&2
  trap - ERR
  exit 1
}

# Ends a check that gathers its findings in the array failures: $1 is said when there are none,
# else every finding, and the check fails.
xvfb_report() {
  local name failure
  name=$(basename "$0" .sh | tr '-' ' ')
  if [ ${#failures[@]} -eq 0 ]; then
    echo "$name: $1 (screenshots in $OUT_DIR)"
    return
  fi
  for failure in "${failures[@]}"; do
    echo "$name: FAILED: $failure" >&2
  done
  trap - ERR
  exit 1
}

# Runs the command after $1 (seconds) every fifth of a second until it succeeds; false when the
# time ran out or the program (app_pid, when set) has ended meanwhile and the command still fails.
# The command gets a last look then: what it waits for may have come in that very moment, and
# the program's end may itself be what it waits for.
xvfb_wait() {
  local end=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    if [ $SECONDS -ge $end ] || ! xvfb_app_running; then
      "$@" >/dev/null 2>&1 && return 0
      return 1
    fi
    sleep 0.2
  done
}

# True while the program (app_pid) runs; true too while there is none to watch.
xvfb_app_running() { [ -z "${app_pid:-}" ] || kill -0 "$app_pid" 2>/dev/null; }
# True once the program (app_pid) has ended.
xvfb_app_ended() { [ -n "${app_pid:-}" ] && ! kill -0 "$app_pid" 2>/dev/null; }

# Ends the program (app_pid) when it still runs and waits for its end; it may end by itself
# meanwhile, which is no failure. Forgets it.
xvfb_end_app() {
  if [ -n "${app_pid:-}" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  app_pid=""
}

# Prints the id of the first shown window whose name matches $1 once there is one (within $2
# seconds, 20 unless given); false when none showed.
xvfb_find_window() {
  local id="" end=$((SECONDS + ${2:-20}))
  while [ -z "$id" ]; do
    [ $SECONDS -lt $end ] || return 1
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] || sleep 0.2
  done
  echo "$id"
}

# Prints the newest shown window of the program other than the windows whose ids are given (a
# dialog or message over them), waiting up to twenty seconds; prints nothing when none came.
xvfb_other_window() {
  local w="" skip end=$((SECONDS + 20))
  skip=$(printf '%s\n' "$@")
  while [ $SECONDS -lt $end ]; do
    w=$(xdotool search --onlyvisible --class tillvik 2>/dev/null | grep -vxF "$skip" | tail -n 1 || true)
    [ -n "$w" ] && break
    sleep 0.25
  done
  echo "$w"
}

# The other window (as xvfb_other_window finds it) once it has the keyboard, or nothing after
# twenty seconds: one that closes as it is found (a pop-up list or a dialog on its way out, on
# a busy machine) is passed over for the next.
xvfb_focused_other_window() {
  local w end=$((SECONDS + 20))
  while [ $SECONDS -lt $end ]; do
    w=$(xvfb_other_window "$@")
    if [ -n "$w" ] &&
      { xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w" 2>/dev/null; }; then
      echo "$w"
      return 0
    fi
    sleep 0.25
  done
  return 1
}

# Starts another program (xeyes) beside Tillvik, as a cashier's other window: sets other_pid and
# other, its window's id, once it shows (the check fails when it does not within ten seconds).
xvfb_start_other_program() {
  xeyes -geometry 120x80+1100+20 &
  other_pid=$!
  other=""
  for _ in $(seq 40); do
    other=$(xdotool search --onlyvisible --class xeyes 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.25
  done
  [ -n "$other" ] || xvfb_fail "the other program showed no window"
}

# True once no shown window's name matches $1.
xvfb_window_gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# The number of user events of type $1 stored so far (0 while there is no file).
xvfb_events() {
  if [ -f "$db" ]; then xvfb_sql "select count(*) from UserEvent where EventType = $1;"; else echo 0; fi
}
# True when more than $2 user events of type $1 are stored.
xvfb_events_above() {
  local n
  n=$(xvfb_events "$1") && [ -n "$n" ] && [ "$n" -gt "$2" ]
}

# Starts the program from the workspace (app_pid, wid: its window), focused; output to app.log.
# The start is over once its event is stored, which happens when the login page has been drawn.
xvfb_start_app() {
  local starts
  starts=$(xvfb_events 11)
  "${app_prefix[@]}" "$work/tillvik" >>"$OUT_DIR/app.log" 2>&1 &
  app_pid=$!
  xvfb_wait 60 xdotool search --onlyvisible --class tillvik || xvfb_fail "the program showed no window"
  xvfb_wait 60 xvfb_events_above 11 "$starts" || xvfb_fail "the program's start did not finish"
  wid=$(xdotool search --onlyvisible --class tillvik | head -n 1)
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
}

# Logs in as root on the login page, as a cashier types it, and waits for the login's event.
xvfb_login_root() {
  local logins
  logins=$(xvfb_events 0)
  xdotool type --delay 60 "root"
  xdotool key Tab
  xdotool type --delay 60 "$TILLVIK_ROOT_PASSWORD"
  xdotool key Return
  xvfb_wait 30 xvfb_events_above 0 "$logins" || xvfb_fail "root's login was not stored"
}

# Confirms the open line dialog as a cashier does: the quantity field has the focus, the first
# Return checks it and the second one confirms. $1, a pattern of the dialog's name (its product's
# description), waits for the dialog to close.
xvfb_confirm_line_dialog() {
  local dialog
  # The keys go to the dialog itself: a slow program may show it before it has the keyboard.
  dialog=$(xvfb_find_window "$1") || xvfb_fail "no line dialog"
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key Return
  sleep 0.5
  xdotool key Return
  xvfb_wait 30 xvfb_window_gone "$1" || xvfb_fail "the line dialog stayed open"
}

# In the line dialog titled $1 (an anchored pattern), once it has opened, types the quantity $2
# over the one shown, confirms it and gives the register ($wid) the keyboard again; $3 says what
# failed when no such dialog opened.
xvfb_line_quantity() {
  xvfb_find_window "$1" >/dev/null || xvfb_fail "$3"
  xdotool key ctrl+a
  xdotool type --delay 60 "$2"
  xvfb_confirm_line_dialog "$1"
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
}

# Sells one unit of a product: types $1 into the register's search field with Return, confirms
# the line dialog titled $2 (an anchored pattern) and gives the register the keyboard again.
xvfb_sell() {
  xdotool type --delay 60 "$1"
  xdotool key Return
  xvfb_find_window "$2" >/dev/null || xvfb_fail "no line dialog"
  xvfb_confirm_line_dialog "$2"
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
}

# Opens the customer panel with F2 and, once it shows, types $1 and Return into its search
# field: with a single customer found Return attaches that customer, with more it highlights the
# first (while the find page is in use it does neither).
xvfb_find_customer() {
  xvfb_press_for_page F2 || xvfb_fail "F2 showed no customer panel"
  xdotool type --delay 80 "$1"
  sleep 1
  xdotool key Return
  sleep 1
}

# Saves the picture of window $1 for xvfb_picture_changed to compare with.
xvfb_picture_mark() { xwd -id "$1" -silent >"$work/mark-$1.xwd" 2>/dev/null; }
# True once the picture of window $1 differs from its marked one in at least $2 bytes (300
# unless given, more than a blinking text cursor changes).
xvfb_picture_changed() {
  xwd -id "$1" -silent >"$work/now-$1.xwd" 2>/dev/null &&
    [ "$( (cmp -l "$work/mark-$1.xwd" "$work/now-$1.xwd" 2>/dev/null || true) | wc -l)" -ge "${2:-300}" ]
}
# A fingerprint of window $1's picture (empty while it is not shown).
xvfb_picture_sum() { xwd -id "$1" -silent 2>/dev/null | md5sum; }
# Answers the question or message the program shows over the register with the key $1 ($2 names
# it in a failure), once it is drawn, given the keyboard first (a display without a window
# manager gives it nothing), and waits until the answer is taken: the box has gone or shows
# another question. The register asks its questions in one dialog shown again for each (the
# confirmation, then the print question), so the next question may come in the same window.
xvfb_answer() {
  local box
  box=$(xvfb_focused_other_window "$wid") || xvfb_fail "no $2 came"
  xvfb_settled xvfb_picture_sum "$box" >/dev/null
  xvfb_picture_mark "$box"
  xdotool key "$1"
  xvfb_wait 30 xvfb_answer_taken "$box" || xvfb_fail "$2 stayed after $1"
}
xvfb_answer_taken() { xvfb_window_closed "$1" || xvfb_picture_changed "$1"; }

# Presses the key $1 that shows another page of the register (wid) and waits until its picture
# has changed as a page's does: the function keys act at the register's next tick, and the keys
# typed after them must find the page up. False when no page came within thirty seconds.
xvfb_press_for_page() {
  xvfb_picture_mark "$wid"
  xdotool key "$1"
  xvfb_wait 30 xvfb_picture_changed "$wid" 5000
}

# Quits the program with its menu key, killing it when it has not ended within thirty seconds
# (a busy machine may take long to store the quit), and waits for its end: the next start then
# finds the file free.
xvfb_quit_app() {
  xdotool key ctrl+q 2>/dev/null || true
  xvfb_wait 30 xvfb_app_ended || true
  xvfb_end_app
}

# Saves a screenshot of the whole display as $OUT_DIR/$1.xwd.
xvfb_shot() { xwd -root -silent >"$OUT_DIR/$1.xwd"; }

# Places in the register window: bar is what the menu bar takes above the form's 750 pixels,
# right how far the right-hand pages keep their distance to a window wider than 1024.
xvfb_register_places() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  bar=$((HEIGHT > 750 ? HEIGHT - 750 : 0))
  right=$((WIDTH > 1024 ? WIDTH - 1024 : 0))
}

# A click at a point of the window, then a second for the program to answer.
xvfb_click_at() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 1; }

# ---- Where windows open: the checks that measure frames under a window manager ----

# Starts the jwm window manager (wm_pid), to be ended with the check, and waits until it
# manages the display. jwm rather than openbox: openbox brings Ghostscript's fonts, which
# would then stand for Helvetica in place of the Liberation fonts the program is measured with.
xvfb_start_wm() {
  jwm >>"$OUT_DIR/wm.log" 2>&1 &
  wm_pid=$!
  trap 'xvfb_end_app; kill "$wm_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
  local end=$((SECONDS + 60))
  until xvfb_wm_running; do
    kill -0 "$wm_pid" 2>/dev/null || xvfb_fail "the window manager ended at its start (see $OUT_DIR/wm.log)"
    [ $SECONDS -lt $end ] || xvfb_fail "the window manager did not start (see $OUT_DIR/wm.log)"
    sleep 0.2
  done
}
xvfb_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Where the X server has a window's content (left top width height), and the manager's frame
# extents around it (left right top bottom). xdotool's own position of a framed window counts
# the extents twice, so the content's place comes from xwininfo.
xvfb_content_of() {
  xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/^ *Width: *//p; s/^ *Height: *//p' | tr '\n' ' '
  echo
}
xvfb_extents_of() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  if [ -n "$extents" ]; then tr ',' ' ' <<<"$extents"; else echo "0 0 0 0"; fi
}
# Left, top, right and bottom of a window's frame on the root window.
xvfb_frame_of() {
  local x y w h l r t b
  read -r x y w h < <(xvfb_content_of "$1")
  read -r l r t b < <(xvfb_extents_of "$1")
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}
xvfb_frame_corner() {
  local left top right bottom
  read -r left top right bottom < <(xvfb_frame_of "$1")
  echo "$left $top"
}
xvfb_frame_centre() {
  local left top right bottom
  read -r left top right bottom < <(xvfb_frame_of "$1")
  echo "$(((left + right) / 2)) $(((top + bottom) / 2))"
}
# Moves the frame of window $1 to $2,$3 (xdotool places the content there), and returns once the
# frame has settled: at that place, or where the manager keeps it instead (a frame larger than
# the screen), read alike twice in a row.
xvfb_move_frame() {
  local l r t b
  read -r l r t b < <(xvfb_extents_of "$1")
  xdotool windowmove --sync "$1" $(($2 + l)) $(($3 + t)) 2>/dev/null || xdotool windowmove "$1" $(($2 + l)) $(($3 + t))
  xvfb_wait 10 xvfb_frame_at "$1" "$2 $3" || true
  xvfb_settled xvfb_frame_of "$1" >/dev/null
}
# True when the top left corner of window $1's frame is at $2 ("x y").
xvfb_frame_at() { [ "$(xvfb_frame_corner "$1")" = "$2" ]; }

# Prints what the command prints once two reads a quarter of a second apart agree, or the last
# read after fifteen seconds: a window manager frames and places a window after it is shown, and
# the program may move it again, so a single read may catch it on its way.
xvfb_settled() {
  local now last end=$((SECONDS + 15))
  now=$("$@")
  last="$now."
  while [ "$now" != "$last" ] && [ $SECONDS -lt $end ]; do
    last=$now
    sleep 0.25
    now=$("$@")
  done
  echo "$now"
}

# Adds a finding to failures when the frame of window $1 ($2 names it) leaves the screen, once
# the frame has settled.
xvfb_check_on_screen() {
  local id=$1 what=$2 left top right bottom sw sh
  read -r sw sh < <(xdotool getdisplaygeometry)
  read -r left top right bottom < <(xvfb_settled xvfb_frame_of "$id")
  if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt "$sw" ] || [ "$bottom" -gt "$sh" ]; then
    failures+=("$what at $left,$top..$right,$bottom on ${sw}x${sh}")
  else
    echo "  $what: $left,$top..$right,$bottom"
  fi
}

# True when the points $1 and $2 ("x y") lie within $3 pixels of each other.
xvfb_within() {
  local ax ay bx by d=$3
  read -r ax ay <<<"$1"
  read -r bx by <<<"$2"
  [ $((ax - bx)) -ge -$d ] && [ $((ax - bx)) -le $d ] && [ $((ay - by)) -ge -$d ] && [ $((ay - by)) -le $d ]
}

# Adds a finding to failures unless the points $2 and $3 ("x y") lie within $4 pixels (2 unless
# given) of each other.
xvfb_near() {
  if xvfb_within "$2" "$3" "${4:-2}"; then
    echo "  $1: at $2"
  else
    failures+=("$1 at $2, not at $3")
  fi
}

# xvfb_near for the point the command $2 prints and the one the command $3 prints (each split
# into words, e.g. "xvfb_frame_centre $id"), measured once the windows have settled: both are
# read until two reads in a row agree and the points lie near each other, for up to fifteen
# seconds (a window is placed after it is shown, and may be placed again), then compared.
xvfb_settled_near() {
  local a b last="" end=$((SECONDS + 15))
  while :; do
    a=$($2) b=$($3)
    if [ "$a|$b" = "$last" ] && xvfb_within "$a" "$b" "${4:-2}"; then
      break
    fi
    [ $SECONDS -lt $end ] || break
    last="$a|$b"
    sleep 0.25
  done
  xvfb_near "$1" "$a" "$b" "${4:-2}"
}

# The program's window that is shown besides the register (wid) and the windows named in $1,
# waiting up to twenty seconds for it. A tool tip (the pointer resting on the button that opened
# the window, on a machine slow to open it) or another window the manager does not frame is
# passed over.
xvfb_opened_window() {
  local id info end=$((SECONDS + 20))
  while [ $SECONDS -lt $end ]; do
    for id in $(xdotool search --onlyvisible --class tillvik 2>/dev/null); do
      [ "$id" != "$wid" ] && [[ " ${1:-} " != *" $id "* ]] || continue
      info=$(xwininfo -id "$id" 2>/dev/null) || continue
      if grep -q IsViewable <<<"$info" && ! grep -q "Override Redirect State: yes" <<<"$info"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.25
  done
  return 1
}

# Closes a window with the key given (Escape), or else through the window manager, as by its
# close box.
xvfb_close_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool key "${2:-alt+F4}" 2>/dev/null || true
  sleep 0.5
}

xvfb_window_closed() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Opens Product Setup with the register's Product button (the first of a manager's top bar) and
# gives it the keyboard; sets pwid. False when it did not open.
xvfb_open_product_setup() {
  xdotool mousemove 60 32 click 1
  pwid=$(xvfb_find_window "^Product Setup$" 60) || return 1
  sleep 1
  xdotool windowactivate --sync "$pwid" 2>/dev/null || xdotool windowfocus --sync "$pwid"
}

# In Product Setup ($1): finds products by the word $2, clicks the first row, opens its Inventory
# tab and presses Build Stock, which opens New Stock. Sets pbar, what the window's menu bar
# takes above its form.
xvfb_press_build_stock() {
  local pw_h
  read -r _ _ _ pw_h < <(xvfb_content_of "$1")
  pbar=$((pw_h - 725))
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool type --delay 80 "$2"
  sleep 1.5
  xdotool mousemove --window "$1" 300 $((pbar + 155)) click 1
  sleep 1
  xdotool mousemove --window "$1" 200 $((pbar + 318)) click 1
  sleep 0.5
  xdotool mousemove --window "$1" 451 $((pbar + 637)) click 1
}

# A first start makes the file; then the SQL statements in $1 are run on it, the program closed.
xvfb_first_start() {
  xvfb_start_app
  xvfb_quit_app
  xvfb_sql "$1
            select 1;" >/dev/null
}

# A first start makes the file; then the blue jeans (JN-01, no stock) and the teacup (TC-01, 9 in
# stock) are stored, with the SQL statements in $1.
xvfb_first_start_with_products() {
  xvfb_first_start "insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, MarkDelete, Discontinued)
              values (1, 'JN-01', 'Blue jeans', 'Blue', '32', 60, 0, 0);
            insert into SearchTable values (1, 0);
            insert into Product (ID, ProductCode, Description, SellingPrice, Inventoried, MarkDelete, Discontinued)
              values (2, 'TC-01', 'Teacup', 4, 1, 0, 0);
            insert into SearchTable values (2, 0);
            insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) values (1, 2, 9, 9, 1, 0);
            ${1:-}"
}
