#!/usr/bin/env bash
# Start-up time of Folioforge against the smallest Qt program that shows a window, under Xvfb:
# from process start until the main window is mapped, a few runs each; prints the medians and
# their ratio (target: Folioforge at most 1.5 times the minimal program).
# Usage: bench/startup.sh [build directory]  (default: build-bench, configured as Release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-bench}")
runs=${FOLIO_STARTUP_RUNS:-7}

if [ -z "${FOLIO_BENCH_DISPLAY:-}" ]; then
  if [ ! -x "$build/folioforge" ] || [ ! -x "$build/bench/minimal_window" ]; then
    [ -f "$build/CMakeCache.txt" ] ||
      cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j2 --target folioforge minimal_window
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env FOLIO_BENCH_DISPLAY=1 bash "$0" "$build"
fi

now_ns() { date +%s%N; }

# Milliseconds from the start of $1 until a window named $2 is mapped. xdotool's own --sync
# waits in half-second steps, too coarse here, so the search is repeated in a short loop.
time_to_window() {
  local bin=$1 name=$2 start pid end
  start=$(now_ns)
  "$bin" &
  pid=$!
  until xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "$bin ended before showing its window" >&2; exit 1; fi
    if [ $(( ($(now_ns) - start) / 1000000 )) -gt 20000 ]; then
      echo "no window \"$name\" from $bin within 20 s" >&2; kill "$pid"; exit 1
    fi
    sleep 0.002
  done
  end=$(now_ns)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Settings of the run's own (the program remembers where its windows stood), removed after it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME"
cd "$root/examples" 2>/dev/null || cd "$work"
app=() minimal=()
# One warm-up of each, then alternate so both see the same machine load.
time_to_window "$build/folioforge" Main >/dev/null
time_to_window "$build/bench/minimal_window" Minimal >/dev/null
for _ in $(seq 1 "$runs"); do
  app+=("$(time_to_window "$build/folioforge" Main)")
  minimal+=("$(time_to_window "$build/bench/minimal_window" Minimal)")
done
a=$(printf '%s\n' "${app[@]}" | median)
m=$(printf '%s\n' "${minimal[@]}" | median)
echo "folioforge:     ${app[*]} ms (median $a ms)"
echo "minimal window: ${minimal[*]} ms (median $m ms)"
awk -v a="$a" -v m="$m" 'BEGIN { r = a / m; printf "ratio: %.2f (target <= 1.5): %s\n", r, (r <= 1.5 ? "met" : "NOT met") }'
