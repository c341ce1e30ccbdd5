# Shell functions for the end-to-end scripts that drive an installed program
# on a (virtual) X server: the scripts source this file, and so do their
# session scripts that run inside xvfb-run.

# start_on_x LOG PROGRAM [ARG...]: starts PROGRAM in the background on the
# xcb platform, its output into LOG; its process id goes into program_pid.
start_on_x() {
  local log=$1
  shift
  # The X keyboard library copies its names with strndup bounded by their
  # length, which AddressSanitizer's strict string checks take for overflows.
  ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}strict_string_checks=0" \
    QT_QPA_PLATFORM=xcb "$@" >"$log" 2>&1 &
  program_pid=$!
}

# program_running: true while the program started last is running.
program_running() {
  kill -0 "$program_pid" 2>/dev/null
}

# window_place TITLE: prints WIDTH HEIGHT LEFT TOP of the window with this
# title once it is on the screen, nothing before.
window_place() {
  xwininfo -name "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} /Map State: IsViewable/ {shown = 1}
    END {if (shown) print w, h, x, y}'
}

# stop_program NAME: closes the program as a logout does (SIGTERM) and waits
# for it; false, with a message, unless it ended with status 0.
stop_program() {
  kill -TERM "$program_pid" 2>/dev/null
  wait "$program_pid"
  local status=$?
  [ "$status" -eq 0 ] || { echo "$1 ended with status $status" >&2; return 1; }
}

# session_failed WHAT PICTURES LOG...: for the script around a session that
# failed: says what failed, shows the session's logs and where its pictures
# are, and exits with status 1.
session_failed() {
  local what=$1 pictures=$2
  shift 2
  echo "$what:" >&2
  cat "$@" >&2 2>/dev/null || true
  echo "$pictures" >&2
  exit 1
}
