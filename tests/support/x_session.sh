# Shell functions for the end-to-end scripts that drive an installed program
# on a (virtual) X server: the scripts source this file, and so do their
# session scripts that run inside xvfb-run.

# run_on_x SCREEN SESSION [ARG...]: runs the session script under a virtual X
# server of its own (xvfb-run -a) with a screen of SCREEN ("1024x768x24").
# Another program's server on the machine may take the same display number
# at the same moment and leave this session's clients without a server; a
# session that found none (status 75, see x_server_lost) is run again on a
# new server, up to three times.
run_on_x() {
  local screen=$1 status=1
  shift
  for _ in 1 2 3; do
    xvfb-run -a -s "-screen 0 $screen" "$@"
    status=$?
    [ "$status" -eq 75 ] || return "$status"
    echo "no X server for the session; once more on a new one" >&2
  done
  return "$status"
}

# x_server_lost LOG: true when the program of LOG found no X server.
x_server_lost() {
  grep -q "could not connect to display" "$1" 2>/dev/null
}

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

# wait_until SECONDS COMMAND [ARG...]: runs COMMAND every fifth of a second
# until it succeeds (true) or SECONDS have passed (false). The scripts give
# generous bounds: on a loaded machine a program under AddressSanitizer may
# take a minute to show a window or to answer a key.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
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
