#!/usr/bin/env bash
# End to end on a 1366 x 768 laptop screen with a window manager (openbox):
# installs Kestrane into a temporary prefix and starts the orrery for the
# first time (no kx.ini) on a scene centred on Mars. Keeps pictures of the
# screen and checks each:
#   start.png     the window and its frame inside the screen;
#   maximised.png maximised by the title bar, it fills the screen and keeps
#                 its size while the mouse moves over the picture and panel;
#   tooltip.png   back to a window higher than wide, the mouse on Mars (the
#                 picture's centre) names it in the status bar and in the
#                 tool tip (tooltip-window.png: the tip's own window);
#   question.png  "+" changes the scene and Ctrl+Q asks whether to save it
#                 (question-window.png: the box's own window);
#                 Escape cancels, and a logout ends the program all the same,
#                 writing the last scene.
#
#   main_window_laptop_e2e.sh CMAKE BUILD_DIR WORK_DIR COMPARE CHECK_WINDOW_TEXT
set -euo pipefail
cmake_command=$1
build=$2
work=$3
compare=$4
check=$5

export X_SESSION
X_SESSION="$(cd "$(dirname "$0")/../../support" && pwd)/x_session.sh"
source "$X_SESSION"

rm -rf "$work"
mkdir -p "$work"
"$cmake_command" --install "$build" --prefix "$work/prefix" >"$work/install.log"
orrery="$work/prefix/bin/orrery"
program_folder="$work/prefix/lib/kestrane"
rm -f "$program_folder/kx.ini" "$program_folder/last.sky"
"$orrery" --jd 2451600.25 --center Mars --dim 0.3 --plane xy --grid none --save "$work/mars.sky"

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
orrery=$1 work=$2 compare=$3 check=$4
source "$X_SESSION"
screen_w=1366 screen_h=768
fail() { echo "$1" >"$work/failure.txt"; stop_program orrery; exit 1; }
shot() { xwd -root -silent >"$work/$1.xwd" && "$check" "$work/$1.xwd" "$work/$1.png" 0 0 "$screen_w" "$screen_h" 000000 0 >/dev/null 2>&1; }
# The client's place and the frame's extents: X Y W H LEFT RIGHT TOP BOTTOM.
place() {
  local info extents
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ' | tr ',' ' ')
  [ -n "$extents" ] || extents="0 0 0 0"
  awk -v e="$extents" '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h, e}' <<<"$info"
}

openbox >"$work/openbox.log" 2>&1 &
for _ in $(seq 1 40); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.25
done
start_on_x "$work/orrery.log" "$orrery" "$work/mars.sky"
id=
for _ in $(seq 1 120); do
  sleep 0.5
  program_running || { echo "the orrery ended" >"$work/failure.txt"; exit 1; }
  id=$(xdotool search --onlyvisible --name '^Kestrane   ' 2>/dev/null | head -1) || true
  [ -n "$id" ] && break
done
[ -n "$id" ] || fail "no main window"
sleep 2

# --- at start: inside the screen ---------------------------------------------
read -r x y w h fl fr ft fb <<<"$(place "$id")"
shot start
echo "start: client ${w}x${h} at $x,$y, frame $fl $fr $ft $fb" >>"$work/places.txt"
[ $((x - fl)) -ge 0 ] && [ $((y - ft)) -ge 0 ] && [ $((x + w + fr)) -le $screen_w ] &&
  [ $((y + h + fb)) -le $screen_h ] || fail "the window at start is not inside the screen: $x $y $w $h"
[ $((h + ft + fb)) -ge $((screen_h * 9 / 10)) ] || fail "the first start does not fill the screen's height: $h"

# --- maximised by a double click on the title bar -------------------------------
xdotool mousemove $((x + 40)) $((y - ft / 2)) click --repeat 2 --delay 120 1
maximised=
for _ in $(seq 1 20); do
  sleep 0.5
  read -r mx my mw mh _ <<<"$(place "$id")"
  if [ "$mw" -ge $((screen_w - 20)) ]; then maximised=yes; break; fi
done
[ -n "$maximised" ] || fail "the window did not maximise: ${mw}x${mh}"
sleep 1
read -r mx my mw mh _ <<<"$(place "$id")"
xdotool mousemove $((mx + 200)) $((my + 300)) sleep 0.3 mousemove $((mx + mw - 80)) $((my + 300)) sleep 0.3 \
  mousemove $((mx + 300)) $((my + 200))
sleep 1.5
shot maximised
read -r nx ny nw nh _ <<<"$(place "$id")"
echo "maximised: client ${mw}x${mh} at $mx,$my, then ${nw}x${nh}" >>"$work/places.txt"
[ "$nw" -eq "$mw" ] && [ "$nh" -eq "$mh" ] || fail "the maximised window resized itself: ${mw}x${mh} -> ${nw}x${nh}"

# --- the tool tip on Mars, in a window higher than wide ---------------------
xdotool mousemove $((mx + 40)) $((my - 5)) click --repeat 2 --delay 120 1
sleep 1
xdotool windowsize "$id" 760 700 windowmove "$id" 100 20
sleep 1.5
read -r x y w h _ <<<"$(place "$id")"
xwd -root -silent >"$work/layout.xwd"
picture=$("$compare" --picture "$work/layout.xwd" "$x" "$y" "$w" "$h") || fail "no picture found in ${w}x${h} at $x,$y"
read -r px py side <<<"$picture"
echo "tooltip window: client ${w}x${h} at $x,$y, picture $side at $px,$py" >>"$work/places.txt"
mars_x=$((px + side / 2)) mars_y=$((py + side / 2))
xdotool mousemove $((mars_x + 1)) "$mars_y" sleep 0.2 mousemove "$mars_x" "$mars_y"
sleep 2
shot tooltip
# The status bar names the body under the mouse: dark text at its left end
# (empty before).
"$check" "$work/tooltip.xwd" "$work/status-bar.png" "$x" $((y + h - 22)) 360 22 000000 60 \
  >"$work/tooltip-check.log" 2>&1 || fail "the status bar does not name the body under the mouse at $mars_x,$mars_y"
# The tool tip: a window of its own beside the mouse, its dark text on the
# pale yellow face. Xvfb's picture of the whole screen shows the program's
# windows that came after the main window black inside (their own pictures
# are right), so the tip is looked at in a picture of its window.
tip=
for candidate in $(xwininfo -root -children 2>/dev/null | awk '/"orrery" "Kestrane"/ {print $1}'); do
  xwininfo -id "$candidate" 2>/dev/null | grep -q 'IsViewable' && tip=$candidate && break
done
[ -n "$tip" ] || fail "no tool tip window beside Mars"
read -r tx ty tw th _ <<<"$(place "$tip")"
echo "tool tip: ${tw}x${th} at $tx,$ty" >>"$work/places.txt"
xwd -id "$tip" -silent >"$work/tooltip-window.xwd" &&
  "$check" "$work/tooltip-window.xwd" "$work/tooltip-window.png" 0 0 "$tw" "$th" ffffdc 300 000000 20 \
    >>"$work/tooltip-check.log" 2>&1 || fail "the tool tip window does not show its text"

# --- the question about unsaved changes ---------------------------------------
xdotool mousemove "$px" $((py - 20))
xdotool windowactivate --sync "$id" key --clearmodifiers plus
sleep 0.5
xdotool key --clearmodifiers ctrl+q
box=
for _ in $(seq 1 20); do
  sleep 0.5
  box=$(xdotool search --onlyvisible --name '^Kestrane$' 2>/dev/null | head -1) || true
  [ -n "$box" ] && break
done
[ -n "$box" ] || fail "no question after Ctrl+Q on a changed scene"
# The box shows its text and buttons (dark text on its light face), looked
# at in a picture of its own window as the tool tip is.
read -r bx by bw bh _ <<<"$(place "$box")"
shown=
for _ in $(seq 1 20); do
  sleep 0.5
  xwd -id "$box" -silent >"$work/question-window.xwd" &&
    "$check" "$work/question-window.xwd" "$work/question-window.png" 0 0 "$bw" "$bh" 000000 100 efefef 2000 \
      >"$work/question-check.log" 2>&1 && shown=yes && break
done
[ -n "$shown" ] || fail "the question box does not show its text and buttons"
shot question
xdotool key --window "$box" Escape
sleep 1
program_running || { echo "Cancel ended the program" >"$work/failure.txt"; exit 1; }
stop_program orrery || { echo "the logout failed" >"$work/failure.txt"; exit 1; }
SESSION
chmod +x "$work/session.sh"

xvfb-run -a -s "-screen 0 1366x768x24" "$work/session.sh" "$orrery" "$work" "$compare" "$check" ||
  session_failed "$(cat "$work/failure.txt" 2>/dev/null || echo "the laptop session failed")" \
    "pictures: $work/*.png" "$work/places.txt" "$work/orrery.log"
[ -f "$program_folder/last.sky" ] || { echo "no last.sky written at the logout" >&2; exit 1; }
cat "$work/places.txt"
echo "the window fits the laptop screen, maximises, names Mars and asks before ending a changed scene"
