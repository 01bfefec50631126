#!/usr/bin/env bash
# Whole-process comparisons against the hand-written yardstick: builds the generated dictionary,
# then runs each pair in turn (A B A B ...) and prints the medians of CPU time (user + system)
# and peak memory of each side, with the median of the pair-by-pair ratios A/B.
#
#   bench/whole_process/compare.sh [BUILD_DIR] [RUNS]     (defaults: build, 5)
#
# VELMORA_BENCH_SMALL=1 builds a tiny dictionary: a smoke run that proves the programs work and
# times nothing worth quoting. Needs GNU time (/usr/bin/time).
set -euo pipefail

build=${1:-build}
runs=${2:-5}
velmora=$build/velmora
hand=$build/bench/whole_process/hand_field_listing
generator=$build/bench/whole_process/make_dictionary
for program in "$velmora" "$hand" "$generator" /usr/bin/time; do
  [ -x "$program" ] || { echo "compare.sh: $program is missing (build first)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora_whole_process.XXXXXX")
trap 'rm -rf "$work"' EXIT
db=$work/dictionary.db
statement=$work/field_listing.sql
"$generator" "$db" "$statement"

# One run of a command: "CPU_SECONDS PEAK_KIB"; a failing command stops the script.
measure() {
  local figures=$work/figures
  if ! /usr/bin/time -f '%U %S %M' -o "$figures" "$@" >/dev/null 2>"$work/stderr"; then
    echo "compare.sh: '$*' failed:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$figures"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare NAME -- A... -- B...: alternated runs after one warm-up run of each.
compare() {
  local name=$1; shift; shift
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  measure "${a[@]}" >/dev/null
  measure "${b[@]}" >/dev/null
  : >"$work/pairs"
  for ((i = 0; i < runs; ++i)); do
    echo "$(measure "${a[@]}") $(measure "${b[@]}")" >>"$work/pairs"
  done
  local cpu_a cpu_b peak_a peak_b cpu_ratio peak_ratio
  cpu_a=$(awk '{ print $1 }' "$work/pairs" | median)
  cpu_b=$(awk '{ print $3 }' "$work/pairs" | median)
  peak_a=$(awk '{ print $2 / 1024 }' "$work/pairs" | median)
  peak_b=$(awk '{ print $4 / 1024 }' "$work/pairs" | median)
  cpu_ratio=$(awk '{ print ($3 > 0 ? $1 / $3 : 0) }' "$work/pairs" | median)
  peak_ratio=$(awk '{ print $2 / $4 }' "$work/pairs" | median)
  printf '%-6s cpu %6.3f s / %6.3f s = %5.2fx   peak %6.1f MiB / %6.1f MiB = %5.2fx\n' \
    "$name" "$cpu_a" "$cpu_b" "$cpu_ratio" "$peak_a" "$peak_b" "$peak_ratio"
}

echo "velmora / hand-written, medians of $runs alternated runs (CPU = user + system):"
compare call -- "$velmora" call Velmora.DictInfo.GetAllFieldInfoList @dsn --db "$db" --json -- "$hand" "$db"
compare sql -- "$velmora" sql "$db" "$statement" --json -- "$hand" "$db"
