#!/usr/bin/env bash
# End to end: memory running out does not end the program. The real program under a virtual X
# display and an address-space limit opens a character file within the size limit that takes
# far more memory than the limit leaves (a valid head, then carriage returns alone: an empty
# advantage each). The error box says so (its message also goes to the standard error output),
# and once it is closed the program goes on: its main window answers the next command.
# Usage: out_of_memory.sh <folioforge binary> <examples directory>
set -euo pipefail
bin=$(readlink -f "$1")
examples=$(readlink -f "$2")

. "$(dirname "$0")/session.sh"
under_xvfb "$0" "$@"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
private_folders "$work"
# The catalogs in a folder of the test's own, where also a crash would leave no trace.
ulimit -c 0
mkdir "$work/chars"
cp "$examples"/Advan.dat "$examples"/gear.Dat "$examples"/Weapon.Dat "$examples"/Skills.Dat "$work/chars/"
cd "$work/chars"

fail() {
  echo "FAIL: $*"
  [ -f "$work/stderr" ] && sed 's/^/  stderr: /' "$work/stderr" | head -20
  exit 1
}
window() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1; }

# The sample character's first 32 lines, then carriage returns up to just under 16 MiB, then the
# markers of the other sections and the last line (a file cut short would be asked about first).
python3 - "$examples/Sample.KSF" "$work/Huge.KSF" <<'PY'
import sys
head = b"".join(open(sys.argv[1], "rb").read().split(b"\r\n")[i] + b"\r\n" for i in range(32))
tail = b"\r\nGEAR\r\nWEAPONS\r\nSKILLS\r\nEND\r\n"
open(sys.argv[2], "wb").write(head + b"\r" * (16 * 1024 * 1024 - 1024 - len(head) - len(tail)) + tail)
PY

# The address space the program takes to start, on this machine, without a character; one
# memory pool, so that threads do not reserve pools of their own, which a limit would refuse.
export MALLOC_ARENA_MAX=1
"$bin" 2>/dev/null &
pid=$!
window '^Main$' >/dev/null || fail "the program does not start"
started=$(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status")
kill "$pid"
wait "$pid" 2>/dev/null || true

# A limit with room for the program's work, but far less than the file's 16 million entries need
# (half a gigabyte for the sheet's list alone), so that reading them fails in the program's own
# code: the toolkit does not survive an allocation that fails inside it.
(ulimit -v $((started + 192 * 1024)) && exec "$bin" "$work/Huge.KSF") 2>"$work/stderr" &
pid=$!

box=$(window '^Folioforge$') || fail "no error box"
grep -q '^folioforge: Out of memory while loading ".*Huge.KSF"' "$work/stderr" ||
  fail "the error does not say that memory ran out while loading the file"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
xdotool windowfocus --sync "$box"
xdotool key Return

# The program goes on: its main window is there and answers the next command, Quit, with the
# question whether to keep the character, which counts as changed; Cancel keeps it running.
main=$(window '^Main$') || fail "no main window after the error"
xdotool windowfocus --sync "$main"
xdotool key ctrl+q
question=$(window '^Folioforge$') || fail "Quit asks nothing about the changed character"
xdotool windowfocus --sync "$question"
xdotool key Escape
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended"
window '^Main$' >/dev/null || fail "no main window after Cancel"
[ "$(grep -c "^folioforge: " "$work/stderr")" = 1 ] || fail "more errors than the one expected"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "ok: memory ran out, the program said so and went on"
