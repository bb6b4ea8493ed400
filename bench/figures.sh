#!/usr/bin/env bash
# Prints the performance figures of a release build as one table, beside an
# older build's when one is given (the same runs, taken in turns, medians).
#
# usage: bench/figures.sh BUILD_DIR [OLD_BUILD_DIR]
#   BENCH_RUNS=N       runs per whole-program figure (default 3)
#   BENCH_CLEAN_BUILD=1  also time a clean build with as many jobs as cores
set -euo pipefail
new=${1:?usage: figures.sh BUILD_DIR [OLD_BUILD_DIR]}
old=${2:-}
runs=${BENCH_RUNS:-3}
here=$(cd "$(dirname "$0")" && pwd)
source=$(dirname "$here")
# One core for the simulator: the figure is per core, and the other cores
# stay with whatever else runs.
one_core=()
command -v taskset >/dev/null && one_core=(taskset -c "$(($(nproc) - 1))")

# The number after "key": in a JSON text.
field() { sed -n "s/.*\"$1\": *\([-0-9.e+]*\).*/\1/p" | head -1; }
median() { sort -g | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print "-"}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a + 0 > 0 && b + 0 > 0) printf "%.2f", a / b; else print "-"}'; }

rows=()
row() { rows+=("$1|$2|$3|$4|$5"); }

# Runs `figure BUILD` $runs times for each build, in turns, and adds a row of medians.
measure() {
  local label=$1 goal=$2 fn=$3
  local a=() b=()
  for ((i = 0; i < runs; i++)); do
    a+=("$($fn "$new")")
    [ -n "$old" ] && b+=("$($fn "$old")")
  done
  local ma mb
  ma=$(printf '%s\n' "${a[@]}" | grep -v '^$' | median)
  mb=-
  [ -n "$old" ] && mb=$(printf '%s\n' "${b[@]}" | grep -v '^$' | median)
  row "$label" "$goal" "$ma" "$mb" "$(ratio "$ma" "$mb")"
}

sim() { "${one_core[@]}" "$1/speed" sim "${@:2}" --seed 7 2>/dev/null | field game_seconds_per_wall_second; }
sim_very_hard() { sim "$1" --difficulty VERY_HARD --level 4 --matches 100; }
sim_easy() { sim "$1" --difficulty EASY --level 0 --matches 100; }
frame_us() { awk -v r="$(sim_very_hard "$1")" 'BEGIN {if (r > 0) printf "%.3f", 1e6 / (60 * r)}'; }
headless_peak() {
  local data
  data=$(mktemp -d)
  "$new/bench/measure_run" "$1/speed" --autoplay --headless --seed 5 --data-dir "$data" | field peak_memory_mb
  rm -rf "$data"
}
assets_mb() { du -sb "$1/assets" | awk '{printf "%.2f", $1 / 1048576}'; }

measure "simulator VERY_HARD 4, game s per wall s (1 core)" ">= 60000" sim_very_hard
measure "simulator EASY 0, game s per wall s (1 core)" ">= 60000" sim_easy
measure "one simulated frame, us (VERY_HARD 4)" "<= 0.3" frame_us
measure "headless match peak memory, MB" "<= 30" headless_peak
row "assets folder, MB" "<= 1.5" "$(assets_mb "$new")" "$([ -n "$old" ] && assets_mb "$old" || echo -)" \
  "$([ -n "$old" ] && ratio "$(assets_mb "$new")" "$(assets_mb "$old")" || echo -)"

# The desktop window: one match each, played on a virtual display.
if [ -x "$new/bench/desktop_match" ] && command -v Xvfb >/dev/null; then
  dn=$("$new/bench/desktop_match" "$new/speed" 2>/dev/null || true)
  do_=
  [ -n "$old" ] && do_=$("$new/bench/desktop_match" "$old/speed" 2>/dev/null || true)
  for f in "longest_frame_ms|longest frame of a desktop match 540x960, ms|<= 4" \
           "p99_frame_ms|99th percentile frame of that match, ms|<= 2" \
           "peak_memory_mb|desktop match peak memory with music, MB|<= 45" \
           "title_first_frame_ms|desktop start to the title's first frame (warm), ms|<= 50"; do
    IFS='|' read -r key label goal <<<"$f"
    a=$(echo "$dn" | field "$key")
    b=$(echo "$do_" | field "$key")
    case $a in -1*) a=-;; esac
    case $b in -1*) b=-;; esac
    row "$label" "$goal" "${a:--}" "${b:--}" "$(ratio "${a:-0}" "${b:-0}")"
  done
fi

if [ "${BENCH_CLEAN_BUILD:-0}" = 1 ]; then
  scratch=$(mktemp -d)
  start=$(date +%s.%N)
  generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  cmake "${generator[@]}" -S "$source" -B "$scratch" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$scratch" -j "$(nproc)" >/dev/null
  end=$(date +%s.%N)
  rm -rf "$scratch"
  row "clean release build with tests, $(nproc) jobs, s" "-" "$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", b - a}')" - -
fi

# The Google Benchmark programs, each figure a row (real time).
for program in "$new"/bench/bench_*; do
  name=$(basename "$program")
  while IFS=, read -r bench iterations real cpu unit rest; do
    bench=${bench//\"/}
    [ -n "$real" ] || continue
    extra=
    case $rest in *[0-9]*) extra=$(echo "$rest" | tr -d '"' | awk -F, '{for (i = 1; i <= NF; i++) if ($i ~ /^[0-9.e+-]+$/) {printf ", %s per frame: %s", "allocs", $i; exit}}');; esac
    oldreal=-
    if [ -n "$old" ] && [ -x "$old/bench/$name" ]; then
      oldreal=$("$old/bench/$name" --benchmark_filter="^${bench}\$" --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR > 1 {print $3; exit}')
      oldreal=${oldreal:--}
    fi
    row "${name#bench_}: $bench ($unit)$extra" "-" "$(printf '%.3g' "$real")" \
      "$([ "$oldreal" != - ] && printf '%.3g' "$oldreal" || echo -)" "$(ratio "$real" "$oldreal")"
  done < <("$program" --benchmark_format=csv 2>/dev/null | tail -n +2)
done

printf '%-70s %-10s %-12s %-12s %s\n' "figure" "goal" "this build" "old build" "this/old"
printf '%s\n' "${rows[@]}" | awk -F'|' '{printf "%-70s %-10s %-12s %-12s %s\n", $1, $2, $3, $4, $5}'
