#!/usr/bin/env bash
# usage: startup_times.sh RUNS SPEED_BINARY...
# Starts each program RUNS times, in turns, on a virtual display of its own
# and reads its "Title on screen N ms after the process started" line: the
# warm start of a returning player (each program keeps one data folder over
# its runs, made by its first run). Prints every run, then one line per
# program: its median in milliseconds.
set -euo pipefail
runs=${1:?usage: startup_times.sh RUNS SPEED_BINARY...}
shift
[ $# -gt 0 ] || { echo "usage: startup_times.sh RUNS SPEED_BINARY..." >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "startup_times: Xvfb is not installed" >&2; exit 1; }

scratch=$(mktemp -d)
displayfd="$scratch/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$displayfd" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 1 100); do [ -s "$displayfd" ] && break; sleep 0.05; done
[ -s "$displayfd" ] || { echo "startup_times: Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$displayfd")"

# One run: the milliseconds the program reports, or "-" when it reports none.
run_once() {
  local binary=$1 data=$2 log="$2/out.log"
  DISPLAY=$display timeout 20 "$binary" --verbose --data-dir "$data" >"$log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 400); do grep -q "Title on screen" "$log" && break; sleep 0.02; done
  # The title runs a moment, so that one program's exit never overlaps the
  # next one's start.
  sleep 0.3
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  grep -o 'Title on screen [0-9]*' "$log" | grep -o '[0-9]*$' || echo -
}

declare -a folders
index=0
for binary in "$@"; do
  folders[$index]="$scratch/data$index"
  mkdir -p "${folders[$index]}"
  run_once "$binary" "${folders[$index]}" >/dev/null  # the first start makes the data folder
  index=$((index + 1))
done
declare -a results
for ((r = 0; r < runs; r++)); do
  index=0
  for binary in "$@"; do
    ms=$(run_once "$binary" "${folders[$index]}")
    echo "$binary run $((r + 1)): $ms ms"
    results[$index]="${results[$index]:-} $ms"
    index=$((index + 1))
  done
done
index=0
for binary in "$@"; do
  median=$(echo "${results[$index]}" | tr ' ' '\n' | grep -E '^[0-9]+$' | sort -n |
    awk '{v[NR] = $1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}')
  echo "$binary median: $median ms"
  index=$((index + 1))
done
