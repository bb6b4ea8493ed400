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

# Adds a row of the medians of new_values and old_values.
median_row() {
  local ma mb=-
  ma=$(printf '%s\n' "${new_values[@]}" | grep -v '^$' | median)
  [ -n "$old" ] && mb=$(printf '%s\n' "${old_values[@]}" | grep -v '^$' | median)
  row "$1" "$2" "$(fmt "$ma")" "$(fmt "$mb")" "$(ratio "$ma" "$mb")"
}

# Runs `figure BUILD` $runs times for each build, in turns, and adds a row of
# medians; the figures of each run stay in new_values and old_values.
measure() {
  local label=$1 goal=$2 fn=$3
  new_values=() old_values=()
  for ((i = 0; i < runs; i++)); do
    new_values+=("$($fn "$new")")
    [ -n "$old" ] && old_values+=("$($fn "$old")")
  done
  median_row "$label" "$goal"
}

# Adds a row of medians of `figure VALUE` for each run's value in the arrays
# named NEW and OLD (kept from an earlier measure): no run made twice.
derive() {
  local label=$1 goal=$2 fn=$3 v
  local -n from_new=$4 from_old=$5
  new_values=() old_values=()
  for v in "${from_new[@]}"; do new_values+=("$($fn "$v")"); done
  for v in "${from_old[@]}"; do old_values+=("$($fn "$v")"); done
  median_row "$label" "$goal"
}

sim() { "${one_core[@]}" "$1/speed" sim "${@:2}" --seed 7 2>/dev/null | field game_seconds_per_wall_second; }
sim_very_hard() { sim "$1" --difficulty VERY_HARD --level 4 --matches 100; }
sim_easy() { sim "$1" --difficulty EASY --level 0 --matches 100; }
# Microseconds of one simulated frame from game seconds per wall second.
frame_us() { awk -v r="$1" 'BEGIN {if (r > 0) printf "%.3f", 1e6 / (60 * r)}'; }
headless_peak() {
  local data
  data=$(mktemp -d)
  "$new/bench/measure_run" "$1/speed" --autoplay --headless --seed 5 --data-dir "$data" | field peak_memory_mb
  rm -rf "$data"
}
# The game's own assets (card pictures, sounds); the web site's extras (the
# font subset, MP3 fallbacks; there when the build made the web site) apart.
megabytes() { awk '{n += $1} END {printf "%.2f", n / 1048576}'; }
assets_mb() { find "$1/assets" -type f ! -path '*/fonts/*' ! -name '*.mp3' -printf '%s\n' | megabytes; }
web_extras_mb() { find "$1/assets" -type f \( -path '*/fonts/*' -o -name '*.mp3' \) -printf '%s\n' | megabytes; }
# Figures of 100 and more without decimals.
fmt() { awk -v v="$1" 'BEGIN {if (v == "-" || v == "") print "-"; else if (v + 0 >= 100) printf "%.0f", v; else printf "%.3g", v}'; }

measure "simulator VERY_HARD 4, game s per wall s (1 core)" ">= 60000" sim_very_hard
very_hard_new=("${new_values[@]}") very_hard_old=("${old_values[@]}")
measure "simulator EASY 0, game s per wall s (1 core)" ">= 60000" sim_easy
derive "one simulated frame, us (VERY_HARD 4)" "<= 0.3" frame_us very_hard_new very_hard_old
measure "headless match peak memory, MB" "<= 30" headless_peak
assets_new=$(assets_mb "$new") assets_old=-
[ -n "$old" ] && assets_old=$(assets_mb "$old")
row "assets folder (cards, music, effects), MB" "<= 1.5" "$assets_new" "$assets_old" "$(ratio "$assets_new" "$assets_old")"
row "  beside it, the font subsets (web site, desktop) and MP3 fallbacks, MB" "-" "$(web_extras_mb "$new")" - -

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
    row "$label" "$goal" "$(fmt "${a:--}")" "$(fmt "${b:--}")" "$(ratio "${a:-0}" "${b:-0}")"
  done
fi

# The warm start: a returning player's start to the title's first frame,
# nine runs of each program in turns (bench/tools/startup_times.sh).
if command -v Xvfb >/dev/null; then
  st=$("$here/tools/startup_times.sh" 9 "$new/speed" ${old:+"$old/speed"} 2>/dev/null || true)
  sa=$(echo "$st" | sed -n "s|^$new/speed median: \([0-9.]*\) ms$|\1|p")
  sb=-
  [ -n "$old" ] && sb=$(echo "$st" | sed -n "s|^$old/speed median: \([0-9.]*\) ms$|\1|p")
  row "desktop warm start to the title's first frame, median of 9, ms" "<= 50" "${sa:--}" "${sb:--}" \
    "$(ratio "${sa:-0}" "${sb:-0}")"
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

# The Google Benchmark programs, each figure a row (real time, and the
# allocations per frame where a benchmark counts them).
benchmarks() {
  "$1" --benchmark_format=csv 2>/dev/null | awk -F, '
    /^name,/ {for (i = 1; i <= NF; i++) {gsub(/"/, "", $i); column[$i] = i}; next}
    {gsub(/"/, ""); extra = ""
     if ("allocs_per_frame" in column) extra = sprintf(", allocations per frame %.2f", $column["allocs_per_frame"])
     print $1 "|" $3 "|" $5 "|" extra}'
}
for program in "$new"/bench/bench_*; do
  name=$(basename "$program")
  declare -A before=()
  if [ -n "$old" ] && [ -x "$old/bench/$name" ]; then
    while IFS='|' read -r bench real unit extra; do before[$bench]=$real; done < <(benchmarks "$old/bench/$name")
  fi
  while IFS='|' read -r bench real unit extra; do
    oldreal=${before[$bench]:--}
    row "${name#bench_}: $bench ($unit)$extra" "-" "$(printf '%.3g' "$real")" \
      "$([ "$oldreal" != - ] && printf '%.3g' "$oldreal" || echo -)" "$(ratio "$real" "$oldreal")"
  done < <(benchmarks "$program")
  unset before
done

printf '%-70s %-10s %-12s %-12s %s\n' "figure" "goal" "this build" "old build" "this/old"
printf '%s\n' "${rows[@]}" | awk -F'|' '{printf "%-70s %-10s %-12s %-12s %s\n", $1, $2, $3, $4, $5}'
