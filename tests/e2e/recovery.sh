#!/usr/bin/env bash
# End to end: a character changed and not saved comes back after its program was killed. The real
# program under a virtual X display, with a home and folders of its own: the sample character is
# opened, its name typed on, and the program killed (SIGKILL); a second program started meanwhile
# leaves the first one's copy alone; the next start offers the character back, Restore brings it,
# changed and with its file name, a save writes it, and a normal quit leaves no copy behind.
# Usage: recovery.sh <folioforge binary> <examples directory>
set -euo pipefail
bin=$(readlink -f "$1")
examples=$(readlink -f "$2")

. "$(dirname "$0")/session.sh"
under_xvfb "$0" "$@"

work=$(mktemp -d)
pids=()
trap 'kill -9 "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
private_folders "$work"
mkdir "$work/chars"
cp "$examples"/Advan.dat "$examples"/gear.Dat "$examples"/Weapon.Dat "$examples"/Skills.Dat \
  "$examples"/Sample.KSF "$work/chars/"
cd "$work/chars"
copies=$XDG_DATA_HOME/Folioforge/Folioforge/recovery

fail() {
  echo "FAIL: $*"
  exit 1
}
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1; }
copies_kept() { find "$copies" -name '*.recovery' 2>/dev/null | wc -l; }

# A program opens the sample character, its name gets " Zed", and it is killed.
"$bin" Sample.KSF 2>/dev/null &
first=$!
pids+=("$first")
main=$(window '^Sample.KSF - Main$') || fail "no main window with the sample character"
xdotool windowfocus --sync "$main"
# The player's name field stands at 520,481 of the form, below the menu bar (the window is that
# much taller than the form's 578).
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" 520 $((481 + HEIGHT - 578)) click 1
xdotool key End
xdotool type --delay 20 " Zed"
sleep 3 # a copy is kept at most two seconds after a change
[ "$(copies_kept)" = 1 ] || fail "the changed character has no recovery copy ($(copies_kept))"

# A second program started meanwhile offers nothing: the first one still runs.
"$bin" 2>/dev/null &
second=$!
pids+=("$second")
sleep 2
if timeout 2 xdotool search --sync --onlyvisible --name '^Folioforge$' >/dev/null 2>&1; then
  fail "a second program offered the running program's character"
fi
kill "$second"
wait "$second" 2>/dev/null || true
[ "$(copies_kept)" = 1 ] || fail "the first program's copy is gone ($(copies_kept))"

kill -9 "$first"
wait "$first" 2>/dev/null || true

# The next start offers it back; Restore (the default button) brings it, changed.
"$bin" 2>/dev/null &
third=$!
pids+=("$third")
question=$(window '^Folioforge$') || fail "the killed program's character is not offered"
xdotool windowfocus --sync "$question"
xdotool key Return
window '^Sample.KSF\* - Main$' >/dev/null || fail "the character is not back, changed, with its file name"
sleep 0.5
grep -q "Maren Kolv Zed" "$copies"/*.recovery || fail "the restored character is not kept as this program's copy"

# Saved, it leaves no copy; quitting leaves none either.
main=$(window 'Main$')
xdotool windowfocus --sync "$main"
xdotool key ctrl+s
saveas=$(window '^Save As$') || fail "no Save As window"
xdotool windowfocus --sync "$saveas"
# The window opens with the focus in its file name field.
xdotool key ctrl+a
xdotool type --delay 10 "$work/Restored.KSF"
xdotool key Return
for _ in $(seq 50); do [ -f "$work/Restored.KSF" ] && break; sleep 0.1; done
grep -q "Maren Kolv Zed" "$work/Restored.KSF" || fail "the restored character does not hold the typed name"
sleep 0.5
[ "$(copies_kept)" = 0 ] || fail "a saved character keeps a recovery copy ($(copies_kept))"
xdotool windowfocus --sync "$main"
xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$third" 2>/dev/null || break; sleep 0.1; done
kill -0 "$third" 2>/dev/null && fail "Quit did not end the program"
[ "$(copies_kept)" = 0 ] || fail "a normal quit left a recovery copy ($(copies_kept))"
echo "ok: the killed program's character came back"
