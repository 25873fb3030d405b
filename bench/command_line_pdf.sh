#!/usr/bin/env bash
# Converting 100 character files to PDF on the command line (target: under 10 s), without a
# display: one `folioforge --pdf-dir` run over 100 copies of the sample character, a few runs;
# prints each run's time and the median.
# Usage: bench/command_line_pdf.sh [build directory]  (default: build-bench, configured as Release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-bench}")
runs=${FOLIO_PDF_RUNS:-5}

if [ ! -x "$build/folioforge" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j2 --target folioforge
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/characters" "$work/pdfs"
for i in $(seq -w 1 100); do cp "$root/examples/Sample.KSF" "$work/characters/Character$i.KSF"; done

times=()
for _ in $(seq 1 "$runs"); do
  rm -f "$work/pdfs/"*.pdf
  start=$(date +%s%N)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/folioforge" --catalogs "$root/examples" \
    --pdf-dir "$work/pdfs" "$work/characters/"*.KSF 2> >(grep -v '^QStandardPaths:' >&2)
  end=$(date +%s%N)
  n=$(find "$work/pdfs" -name '*.pdf' | wc -l)
  [ "$n" -eq 100 ] || { echo "only $n PDF files written" >&2; exit 1; }
  ms=$(( (end - start) / 1000000 ))
  times+=("$ms")
  echo "100 files: $ms ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "median: $median ms (target: under 10000 ms)"
