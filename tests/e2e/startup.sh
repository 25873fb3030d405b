#!/usr/bin/env bash
# End to end: the real program under a virtual X display. It must show its main window "Main"
# within 20 s, and closing that window must end the program, also while another window is open.
# Closed twice: once with the "Quit" button, once as a window manager's close box does
# (WM_DELETE_WINDOW). Then "New Window" (Ctrl+Shift+N) starts a second program with a window of its
# own, which closes without ending the first.
# Usage: startup.sh <folioforge binary> <examples directory>
set -euo pipefail
bin=$(readlink -f "$1")
examples=${2:-}

. "$(dirname "$0")/session.sh"
under_xvfb "$0" "$@"

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
private_folders "$workdir"
# The catalogs are read from the working directory.
[ -d "$examples" ] && cd "$examples" || cd "$workdir"

# Sends WM_DELETE_WINDOW to a window, as a window manager does when its close box is clicked.
close_box() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
dpy = x.XOpenDisplay(None)
if not dpy:
    sys.exit("cannot open the display")
win = int(sys.argv[1])
ev = Event()
ev.xclient.type = 33  # ClientMessage
ev.xclient.window = win
ev.xclient.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
ev.xclient.format = 32
ev.xclient.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
ev.xclient.data[1] = 0  # CurrentTime
x.XSendEvent(dpy, win, 0, 0, ctypes.byref(ev))
x.XFlush(dpy)
PY
}

# Waits up to $2 half-seconds for a window named exactly $1 and prints its id.
wait_window() {
  local id
  for _ in $(seq 1 "$2"); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.5
  done
  return 1
}

run_once() {
  local how=$1 pid win
  "$bin" &
  pid=$!
  if ! win=$(wait_window Main 40); then
    echo "FAIL ($how): no window titled \"Main\" within 20 s"
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  # Open the Info box with "About" (button at 402,10 + 4 x 31, 76 x 25 of the form, which stands
  # below the menu bar: the window is that much taller than the form's 578) so a second window
  # exists. A window just mapped on a busy machine may not take the first click yet: up to five
  # clicks.
  local opened=0 bar
  bar=$(( $(xdotool getwindowgeometry --shell "$win" | sed -n 's/^HEIGHT=//p') - 578 ))
  for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$win" 440 $((146 + bar)) click 1
    if wait_window Info 4 >/dev/null; then opened=1; break; fi
  done
  if [ "$opened" -ne 1 ]; then
    echo "FAIL ($how): \"About\" did not open the Info box"
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  case $how in
    quit) xdotool mousemove --window "$win" 440 $((115 + bar)) click 1 ;; # "Quit" at 402,103
    closebox) close_box "$win" ;;
  esac
  for _ in $(seq 1 20); do
    if ! kill -0 "$pid" 2>/dev/null; then
      local rc=0
      wait "$pid" || rc=$?
      if [ "$rc" -ne 0 ]; then echo "FAIL ($how): exit status $rc"; return 1; fi
      echo "ok ($how): the program ended"
      return 0
    fi
    sleep 0.5
  done
  echo "FAIL ($how): still running 10 s after the main window was closed"
  kill "$pid" 2>/dev/null || true
  return 1
}

# "New Window": a second program window, with its own process; closing it leaves the first.
new_window() {
  local pid first second others
  "$bin" &
  pid=$!
  if ! first=$(wait_window Main 40); then
    echo "FAIL (new window): no window titled \"Main\" within 20 s"
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  second=
  for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$first" key ctrl+shift+n
    for _ in $(seq 1 20); do
      others=$(xdotool search --name '^Main$' 2>/dev/null | grep -vx "$first" || true)
      if [ -n "$others" ]; then second=$(echo "$others" | head -n 1); break 2; fi
      sleep 0.5
    done
  done
  if [ -z "$second" ]; then
    echo "FAIL (new window): Ctrl+Shift+N showed no second window"
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  local other
  other=$(xdotool getwindowpid "$second" 2>/dev/null || true)
  if [ -z "$other" ] || [ "$other" = "$pid" ]; then
    echo "FAIL (new window): the second window is not a program of its own (pid ${other:-none})"
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  close_box "$second"
  for _ in $(seq 1 20); do kill -0 "$other" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$other" 2>/dev/null; then
    echo "FAIL (new window): the second program still runs after its window was closed"
    kill "$other" "$pid" 2>/dev/null || true
    return 1
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL (new window): closing the second window ended the first program"
    return 1
  fi
  close_box "$first"
  wait "$pid" || { echo "FAIL (new window): the first program's exit status $?"; return 1; }
  echo "ok (new window): a second program opened and closed, the first went on"
}

status=0
run_once quit || status=1
if command -v python3 >/dev/null; then
  run_once closebox || status=1
  new_window || status=1
else
  echo "skipped (closebox, new window): python3 not found"
fi
exit $status
