#!/usr/bin/env bash
# End to end: installs Kestrane into a temporary prefix, starts the installed
# orrery on a document under a virtual X server, finds the square picture in
# its paint area and compares it with `orrery --render` of the same document
# at the same size.
# Then closes the window as a logout would and checks that it wrote its
# settings and the last scene. Last, starts it on a scene with the monitor
# and the description shown and checks that both windows show their text on
# the screen and that the last scene keeps them shown. Then a click on "Add"
# of the Objects page opens the selection window on the default catalogue,
# and Return takes its first row, Ceres, into the scene.
#
#   main_window_e2e.sh CMAKE BUILD_DIR COMPARE WORK_DIR WRITE_WINDOWS_SCENE CHECK_WINDOW_TEXT
set -euo pipefail
cmake_command=$1
build=$2
compare=$3
work=$4
write_windows_scene=$5
check_window_text=$6

# A window higher than wide, so that the picture spans the paint area's width.
width=700
height=700
left=100
top=20

# This script and its sessions, which run inside the X server, share these functions.
export X_SESSION
X_SESSION="$(cd "$(dirname "$0")/../../support" && pwd)/x_session.sh"
source "$X_SESSION"

rm -rf "$work"
mkdir -p "$work"
"$cmake_command" --install "$build" --prefix "$work/prefix" >"$work/install.log"
orrery="$work/prefix/bin/orrery"
program_folder="$work/prefix/lib/kestrane"
[ -L "$orrery" ] && [ -f "$program_folder/template.sky" ] && [ -f "$program_folder/MPC (10000).db" ] &&
  [ -f "$work/prefix/share/applications/kestrane.desktop" ] ||
  { echo "the install is incomplete" >&2; exit 1; }

# The scene, written by the orrery itself.
"$orrery" --jd 2451600.25 --dim 3 --rotx 60 --rotz 30 --apsides --nodes --save "$work/scene.sky"

cat >"$program_folder/kx.ini" <<INI
[MainForm]
Left=$left
Top=$top
Width=$width
Height=$height
INI

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
# Runs inside the X server: start the window, find its picture, render the
# scene at the picture's size, wait until the picture shows it, close it.
set -u
orrery=$1 work=$2 compare=$3
source "$X_SESSION"
start_on_x "$work/orrery.log" "$orrery" "$work/scene.sky"
result=1
deadline=$((SECONDS + 240))
while [ "$SECONDS" -lt "$deadline" ]; do
  sleep 0.5
  program_running || break
  id=$(xwininfo -root -tree | awk '/"Kestrane   / {print $1; exit}')
  [ -n "$id" ] || continue
  read -r x y w h <<<"$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF}
    /Absolute upper-left Y/ {y = $NF} /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}')"
  xwd -root -silent >"$work/screen.xwd" || continue
  picture=$("$compare" --picture "$work/screen.xwd" "$x" "$y" "$w" "$h") || continue
  read -r px py side <<<"$picture"
  [ -f "$work/expected-$side.png" ] ||
    "$orrery" "$work/scene.sky" --render "$work/expected-$side.png" --size "$side" >/dev/null 2>&1 || continue
  # The two header lines of --render lie in this box at the top left; their
  # text keeps its size whatever the picture's, so the box is never narrower
  # than the date line.
  if "$compare" "$work/screen.xwd" "$work/expected-$side.png" "$px" "$py" $((side / 2 > 240 ? side / 2 : 240)) \
       $((side * 3 / 100 + 30)) \
       "$work/actual.png" 16 >"$work/compare.log" 2>&1; then
    # (16: the window draws the picture at an offset in its paint area, where
    # the clip at the square's edge may move a few pixels of lines leaving it.)
    result=0
    break
  fi
done
stop_program orrery || result=1
[ "$result" -eq 0 ] || ! x_server_lost "$work/orrery.log" || exit 75
exit "$result"
SESSION
chmod +x "$work/session.sh"

run_on_x 1024x768x24 "$work/session.sh" "$orrery" "$work" "$compare" ||
  session_failed "the paint area does not show the rendered picture" \
    "screen: $work/actual.png, expected: $work/expected-*.png" "$work/compare.log" "$work/orrery.log"
for file in kx.ini last.sky; do
  [ -f "$program_folder/$file" ] || { echo "no $file written at exit" >&2; exit 1; }
done
grep -q "^Width=$width\$" "$program_folder/kx.ini" || { echo "kx.ini lost the window's width" >&2; exit 1; }
echo "the paint area shows the rendered picture; kx.ini and last.sky written"

# --- the monitor and the description window ----------------------------------
"$write_windows_scene" "$work/scene.sky" "$work/windows.sky"
# The three windows side by side on a wider screen.
cat >"$program_folder/kx.ini" <<INI
[MainForm]
Left=20
Top=20
Width=756
Height=600
[MonitorForm]
Left=800
Top=20
[DescriptionForm]
Left=800
Top=430
Width=400
Height=200
INI

cat >"$work/windows-session.sh" <<'SESSION'
#!/usr/bin/env bash
# Runs inside the X server: start the window on the scene, wait until the
# monitor shows its table (navy text) and the description its text (black on
# the scene's light cyan), keep a picture of the screen, close the window.
set -u
orrery=$1 work=$2 check=$3
source "$X_SESSION"
start_on_x "$work/windows-orrery.log" "$orrery" "$work/windows.sky"
result=1
deadline=$((SECONDS + 240))
while [ "$SECONDS" -lt "$deadline" ]; do
  sleep 0.5
  program_running || break
  monitor=$(window_place Monitor) description=$(window_place "File description")
  [ -n "$monitor" ] && [ -n "$description" ] || continue
  read -r mw mh mx my <<<"$monitor"
  read -r dw dh dx dy <<<"$description"
  xwd -root -silent >"$work/windows.xwd" || continue
  if "$check" "$work/windows.xwd" "$work/monitor.png" "$mx" "$my" "$mw" "$mh" 000080 150 \
       >"$work/windows-check.log" 2>&1 &&
     "$check" "$work/windows.xwd" "$work/description.png" "$dx" "$dy" "$dw" "$dh" a0ffff 20000 000000 80 \
       >>"$work/windows-check.log" 2>&1; then
    result=0
    break
  fi
done
"$check" "$work/windows.xwd" "$work/windows.png" 0 0 1400 800 000000 0 >/dev/null 2>&1
stop_program orrery || result=1
[ "$result" -eq 0 ] || ! x_server_lost "$work/windows-orrery.log" || exit 75
exit "$result"
SESSION
chmod +x "$work/windows-session.sh"

run_on_x 1400x800x24 "$work/windows-session.sh" "$orrery" "$work" "$check_window_text" ||
  session_failed "the monitor and the description do not show their text" "screen: $work/windows.png" \
    "$work/windows-check.log" "$work/windows-orrery.log"
# The last scene was saved before the windows closed: they stay shown.
scene_json=$("$orrery" "$program_folder/last.sky" --scene)
for value in '"MonitorVisible": true' '"MonitorBody": "Jupiter"' '"DescriptionVisible": true'; do
  grep -qF "$value" <<<"$scene_json" || { echo "last.sky lost $value" >&2; exit 1; }
done
echo "the monitor and the description show their text; last.sky keeps them shown"

# --- the selection window on the default catalogue ---------------------------
rm -f "$program_folder/last.sky"
cat >"$program_folder/kx.ini" <<INI
[MainForm]
Left=20
Top=20
Width=756
Height=600
Page=2
[Database]
Path=$program_folder/
Table=MPC (10000).db
INI

cat >"$work/selection-session.sh" <<'SESSION'
#!/usr/bin/env bash
# Runs inside the X server: start the window on its Objects page, choose
# Objects > Minor bodies... ("Add") with the keyboard, wait until the selection window shows the catalogue's rows (black
# on white), keep a picture of the screen, take the first row with Return,
# close the window.
set -u
orrery=$1 work=$2 check=$3
source "$X_SESSION"
start_on_x "$work/selection-orrery.log" "$orrery"
shown() { [ -n "$(window_place "$1")" ]; }
caption="7098 objects in current data file (MPC (10000).db)"
# Each wait also ends when the program has ended.
main_window() { xwininfo -root -tree | awk '/"Kestrane   / {print $1; exit}'; }
main_shown() { ! program_running || [ -n "$(main_window)" ]; }
selection_shown() { ! program_running || shown "$caption"; }
result=1
if wait_until 240 main_shown && program_running; then
  id=$(main_window)
  # The keys are pressed once and the window is waited for: pressed again
  # while it is still on its way, they would reach the selection window. A
  # key that came before the main window took input is lost, so they are
  # pressed once more only after a long wait.
  for _ in 1 2; do
    xdotool windowfocus "$id" key --clearmodifiers alt+j m
    wait_until 120 selection_shown && break
  done
  painted() {
    program_running || return 0
    read -r w h x y <<<"$(window_place "$caption")"
    xwd -root -silent >"$work/selection.xwd" &&
      "$check" "$work/selection.xwd" "$work/selection.png" "$x" "$y" "$w" "$h" 000000 3000 ffffff 50000 \
        >"$work/selection-check.log" 2>&1
  }
  if shown "$caption" && wait_until 240 painted && program_running; then
    result=0
    xdotool key Return
    # The row is in the scene once the window has closed.
    closed() { ! program_running || ! shown "$caption"; }
    wait_until 240 closed || result=1
  fi
fi
stop_program orrery || result=1
[ "$result" -eq 0 ] || ! x_server_lost "$work/selection-orrery.log" || exit 75
exit "$result"
SESSION
chmod +x "$work/selection-session.sh"

run_on_x 1024x768x24 "$work/selection-session.sh" "$orrery" "$work" "$check_window_text" ||
  session_failed "the selection window did not show the default catalogue" "screen: $work/selection.png" \
    "$work/selection-check.log" "$work/selection-orrery.log"
scene_json=$("$orrery" "$program_folder/last.sky" --scene)
grep -qF '"Name": "(1) Ceres"' <<<"$scene_json" || { echo "Ceres did not reach the scene" >&2; exit 1; }
echo "the selection window shows the default catalogue; its first row reaches the scene"
