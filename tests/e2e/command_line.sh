#!/usr/bin/env bash
# End to end: the real program's commands on a machine without a display. Writes sheets as PDF
# files (read back with pdftotext), reports a missing file by name without stopping the others,
# and answers --help, --version and a wrong command line with the right exit status.
# Usage: command_line.sh <folioforge binary> <examples directory>
set -uo pipefail
bin=$(readlink -f "$1")
examples=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$examples/Sample.KSF" First.KSF
cp "$examples/Sample.KSF" Second.KSF

status=0
fail() { echo "FAIL: $*"; status=1; }

# No display of any kind.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" "$@" >out.txt 2>err.txt; echo $?; }
# What the program said on stderr, without the toolkit's notes about its runtime folder.
said() { grep -v '^QStandardPaths:' err.txt; }

[ "$(run --version)" = 0 ] && grep -qx 'folioforge [0-9.]*' out.txt || fail "--version: $(cat out.txt err.txt)"
[ "$(run --help)" = 0 ] && grep -q '^Usage: folioforge' out.txt || fail "--help: $(cat out.txt err.txt)"

rc=$(run --pdf one.pdf First.KSF)
[ "$rc" = 0 ] || fail "--pdf: exit status $rc: $(said)"
pdftotext one.pdf - 2>/dev/null | grep -q 'Maren Kolv' || fail "--pdf: the character's name is not text of one.pdf"

# The catalogs folder changes the working directory; names on the command line keep their meaning.
mkdir pdfs
rc=$(run --catalogs "$examples" --pdf-dir pdfs First.KSF Missing.KSF Second.KSF)
[ "$rc" = 1 ] || fail "--pdf-dir with a missing file: exit status $rc instead of 1"
[ "$(said)" = "folioforge: Missing.KSF: File not found" ] || fail "--pdf-dir: stderr was: $(said)"
[ -s pdfs/First.pdf ] && [ -s pdfs/Second.pdf ] || fail "--pdf-dir: a sheet is missing: $(ls pdfs)"

rc=$(run --bogus First.KSF)
[ "$rc" = 2 ] || fail "unknown option: exit status $rc instead of 2"
grep -q 'unknown option --bogus' err.txt || fail "unknown option: stderr was: $(said)"

# Printing where no printer is installed: every file is reported.
if ! { command -v lpstat >/dev/null && lpstat -e 2>/dev/null | grep -q .; }; then
  rc=$(run --print First.KSF Second.KSF)
  [ "$rc" = 1 ] || fail "--print without a printer: exit status $rc instead of 1"
  [ "$(said | grep -c 'There is no printer installed')" = 2 ] || fail "--print without a printer: $(said)"
fi

[ $status = 0 ] && echo "ok: the command line"
exit $status
