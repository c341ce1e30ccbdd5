#!/usr/bin/env bash
# End to end: installs Kestrane into a temporary prefix and starts the
# installed elemimport on a database folder under a virtual X server, as the
# orrery starts it. The window must show the definition of "last.imd" from the
# program folder; a click on "start" imports the sample catalogue into the
# folder; a logout's SIGTERM closes the window, which saves "last.imd".
#
#   import_window_e2e.sh CMAKE BUILD_DIR CHECK_WINDOW_TEXT WORK_DIR
# Needs xvfb-run, xwd, xwininfo, xdotool and sqlite3 (scripts/install-deps.sh).
set -euo pipefail
cmake_command=$1
build=$2
check=$3
work=$4

# This script and its session, which runs inside the X server, share these functions.
export X_SESSION
X_SESSION="$(cd "$(dirname "$0")/../../support" && pwd)/x_session.sh"
source "$X_SESSION"

rm -rf "$work"
mkdir -p "$work/database"
"$cmake_command" --install "$build" --prefix "$work/prefix" >"$work/install.log"
elemimport="$work/prefix/bin/elemimport"
program_folder="$work/prefix/lib/kestrane"
[ -L "$elemimport" ] && [ -f "$program_folder/mpcorb.imd" ] && [ -f "$program_folder/mpcorb-sample.dat" ] ||
  { echo "the install is incomplete" >&2; exit 1; }

# The last definition: the sample's, under another table name and with a
# record limit that the window's default does not have.
sed -e 's/^TableName=.*/TableName=First 250/' -e 's/^MaxRecordCount=.*/MaxRecordCount=250/' \
  "$program_folder/mpcorb.imd" >"$program_folder/last.imd"
rm -f "$program_folder/MPC (10000).db"

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
# Runs inside the X server: start the window, wait until it shows, keep a
# picture of it, click "start", wait for the table, close the window.
set -u
elemimport=$1 work=$2 check=$3
source "$X_SESSION"
start_on_x "$work/elemimport.log" "$elemimport" "$work/database"
result=1
for _ in $(seq 1 120); do
  sleep 0.5
  program_running || break
  window=$(window_place "import data")
  [ -n "$window" ] || continue
  read -r w h x y <<<"$window"
  xwd -root -silent >"$work/screen.xwd" || continue
  # Black captions on the light grey of a dialog.
  if "$check" "$work/screen.xwd" "$work/window.png" "$x" "$y" "$w" "$h" 000000 2000 efefef 100000 \
       >"$work/check.log" 2>&1; then
    result=0
    break
  fi
done
if [ "$result" -eq 0 ]; then
  # "start" is the third of the four buttons along the bottom, in the middle
  # of the window, beside the three counter lines.
  xdotool mousemove $((x + w / 2)) $((y + h - 39)) click 1
  result=1
  for _ in $(seq 1 120); do
    sleep 0.5
    [ -f "$work/database/First 250.db" ] && { result=0; break; }
  done
  [ "$result" -eq 0 ] || echo "no table after a click on start" >&2
  xwd -root -silent >"$work/after.xwd" &&
    "$check" "$work/after.xwd" "$work/after.png" "$x" "$y" "$w" "$h" 000000 0 >/dev/null 2>&1
fi
stop_program elemimport || result=1
exit "$result"
SESSION
chmod +x "$work/session.sh"

xvfb-run -a -s "-screen 0 1024x768x24" "$work/session.sh" "$elemimport" "$work" "$check" ||
  session_failed "the importer's window did not import" \
    "window: $work/window.png, after start: $work/after.png" "$work/check.log" "$work/elemimport.log"
# The window read the last definition, and the close saved it again.
grep -q '^TableName=First 250' "$program_folder/last.imd" &&
  grep -q '^MaxRecordCount=250' "$program_folder/last.imd" ||
  { echo "last.imd lost the definition it was started with" >&2; cat "$program_folder/last.imd" >&2; exit 1; }
# The run stopped after the 250 records of the definition.
records=$(sqlite3 "$work/database/First 250.db" 'SELECT COUNT(*) FROM "First 250"')
[ "$records" = 250 ] || { echo "the table holds $records records, 250 wanted" >&2; exit 1; }
echo "the window imported 250 records into the database folder; last.imd kept the definition"
