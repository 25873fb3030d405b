#!/usr/bin/env bash
# End to end: the real program's commands on a machine without a display. Writes sheets as PDF
# files (read back with pdftotext), reports a missing file by name without stopping the others,
# refuses a pipe as the PDF, a missing folder for the PDFs and a character file cut short (unless
# --force), finds a file named in Latin-1 bytes under a UTF-8 locale, checks catalogs, and answers
# --help, --version, a wrong command line and a window command with the right exit status, with
# nothing from the toolkit on stderr, also without a runtime folder.
# Usage: command_line.sh <folioforge binary> <examples directory>
set -uo pipefail
bin=$(readlink -f "$1")
examples=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Settings, data and runtime folders of the test's own; the temporary folder too, where the
# program makes its runtime folder when the session has none.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export TMPDIR=$work/tmp
mkdir -p "$HOME" "$TMPDIR"
unset XDG_RUNTIME_DIR
cd "$work"
cp "$examples/Sample.KSF" First.KSF
cp "$examples/Sample.KSF" Second.KSF

status=0
fail() { echo "FAIL: $*"; status=1; }

# No display of any kind.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" "$@" >out.txt 2>err.txt; echo $?; }
# What the program said on stderr.
said() { cat err.txt; }

[ "$(run --version)" = 0 ] && grep -qx 'folioforge [0-9.]*' out.txt || fail "--version: $(cat out.txt err.txt)"
[ -z "$(said)" ] || fail "--version wrote on stderr: $(said)"
[ "$(run --help)" = 0 ] && grep -q '^Usage: folioforge' out.txt || fail "--help: $(cat out.txt err.txt)"
for option in -h --help -- --version --pdf --pdf-dir --paper --print --printer --force --check-catalogs --catalogs; do
  grep -q -- " $option[ ,]" out.txt || fail "--help does not list $option"
done

# A window where there is no display: the program's own message, status 1, as the man page says.
for args in "" "First.KSF"; do
  rc=$(run $args)
  [ "$rc" = 1 ] && [ "$(said)" = "folioforge: there is no display to show the window on" ] \
    || fail "window without a display ($args): exit status $rc: $(said)"
done

rc=$(run --pdf one.pdf First.KSF)
[ "$rc" = 0 ] || fail "--pdf: exit status $rc: $(said)"
pdftotext one.pdf - 2>/dev/null | grep -c 'Maren Kolv' >/dev/null || fail "--pdf: the character's name is not text of one.pdf"

# The catalogs folder changes the working directory; names on the command line keep their meaning.
mkdir pdfs
rc=$(run --catalogs "$examples" --pdf-dir pdfs First.KSF Missing.KSF Second.KSF)
[ "$rc" = 1 ] || fail "--pdf-dir with a missing file: exit status $rc instead of 1"
[ "$(said)" = "folioforge: Missing.KSF: File not found" ] || fail "--pdf-dir: stderr was: $(said)"
[ -s pdfs/First.pdf ] && [ -s pdfs/Second.pdf ] || fail "--pdf-dir: a sheet is missing: $(ls pdfs)"

# A named pipe where the PDF should go is refused and stays a pipe.
mkfifo pipe.pdf
rc=$(run --pdf pipe.pdf First.KSF)
[ "$rc" = 1 ] && [ "$(said)" = "folioforge: First.KSF: File access denied: \"$(pwd -P)/pipe.pdf\"" ] \
  || fail "--pdf onto a pipe: exit status $rc: $(said)"
[ -p pipe.pdf ] || fail "--pdf onto a pipe: pipe.pdf is no longer a pipe"

# A missing folder for --pdf-dir is one error, whatever the number of files.
rc=$(run --pdf-dir missing-folder First.KSF Second.KSF Missing.KSF)
[ "$rc" = 1 ] && [ "$(said)" = "folioforge: missing-folder: no such folder" ] \
  || fail "--pdf-dir into a missing folder: exit status $rc: $(said)"

# A character file cut short before its END line is reported unless --force is given.
head -c -5 First.KSF >Cut.KSF
rc=$(run --pdf cut.pdf Cut.KSF)
[ "$rc" = 1 ] && [ "$(said)" = 'folioforge: Cut.KSF: the file looks incomplete: it ends before its last line "END" (--force uses it as it is)' ] \
  || fail "--pdf of a file cut short: exit status $rc: $(said)"
[ ! -e cut.pdf ] || fail "--pdf of a file cut short wrote cut.pdf"
rc=$(run --force --pdf cut.pdf Cut.KSF)
[ "$rc" = 0 ] && [ -s cut.pdf ] || fail "--force --pdf of a file cut short: exit status $rc: $(said)"

# A file name in Latin-1 bytes is found under a UTF-8 locale, and the PDF gets the name given.
latin1=$(printf 'H\351ros')
cp First.KSF "$latin1.KSF"
rc=$(LC_ALL=C.UTF-8 run --pdf "$latin1.pdf" "$latin1.KSF")
[ "$rc" = 0 ] && [ -s "$latin1.pdf" ] || fail "a Latin-1 file name: exit status $rc: $(said)"

rc=$(run --bogus First.KSF)
[ "$rc" = 2 ] || fail "unknown option: exit status $rc instead of 2"
grep -q 'unknown option --bogus' err.txt || fail "unknown option: stderr was: $(said)"

# The catalog check: the samples are clean; a gear catalog without the rope's cost line (line 10)
# is named by file and line on stdout, and the check exits with 1.
rc=$(run --check-catalogs "$examples")
[ "$rc" = 0 ] || fail "--check-catalogs of the samples: exit status $rc: $(cat out.txt)"
[ "$(cat out.txt)" = "4 catalogs checked: 0 errors, 0 warnings" ] || fail "--check-catalogs of the samples: $(cat out.txt)"
mkdir cats
cp "$examples"/Advan.dat "$examples"/Weapon.Dat "$examples"/Skills.Dat cats/
sed '10d' "$examples/gear.Dat" >cats/gear.Dat
rc=$(run --check-catalogs cats)
[ "$rc" = 1 ] || fail "--check-catalogs of a faulty catalog: exit status $rc instead of 1"
[ "$(head -n 1 out.txt)" = "cats/gear.Dat:10: error: a line seems to be missing between lines 9 and 10: the records after it are read one line off" ] \
  || fail "--check-catalogs of a faulty catalog: $(cat out.txt)"
[ "$(tail -n 1 out.txt)" = "4 catalogs checked: 1 error, 0 warnings" ] || fail "--check-catalogs summary: $(cat out.txt)"
[ -z "$(said)" ] || fail "--check-catalogs: stderr was: $(said)"
# Without a folder: where the program finds the catalogs, here the folder of --catalogs.
rc=$(run --catalogs cats --check-catalogs)
[ "$rc" = 1 ] && grep -q "^$(pwd -P)/cats/gear.Dat:10: error: " out.txt || fail "--catalogs cats --check-catalogs: $rc: $(cat out.txt)"
rc=$(run --check-catalogs missing-folder)
[ "$rc" = 1 ] && [ "$(said)" = "folioforge: missing-folder: no such folder" ] || fail "--check-catalogs of no folder: $rc: $(said)"
rc=$(run --check-catalogs cats "$examples")
[ "$rc" = 2 ] || fail "--check-catalogs of two folders: exit status $rc instead of 2"

# Printing where no printer is installed: every file is reported.
if ! { command -v lpstat >/dev/null && lpstat -e 2>/dev/null | grep -c . >/dev/null; }; then
  rc=$(run --print First.KSF Second.KSF)
  [ "$rc" = 1 ] || fail "--print without a printer: exit status $rc instead of 1"
  [ "$(said | grep -c 'There is no printer installed')" = 2 ] || fail "--print without a printer: $(said)"
fi

[ $status = 0 ] && echo "ok: the command line"
exit $status
