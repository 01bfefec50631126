#!/usr/bin/env bash
# Runs one benchmark program of two builds in turn (old, new, old, new ...) and prints, for each
# benchmark, the median CPU time of each build and the median of the round-by-round ratios
# new/old: on a shared, noisy machine a ratio taken within each round holds when the machine's
# speed drifts between rounds.
#
#   scripts/bench_pairs.sh OLD_BUILD NEW_BUILD ROUNDS PROGRAM [BENCHMARK_ARGS...]
#   scripts/bench_pairs.sh /tmp/base build 5 dict_update --benchmark_min_time=2
#
# A build is a build folder (or a copy of one holding libvelmora.so.0 and bench/PROGRAM); the
# program runs with that folder's library. Runs under nice.
set -euo pipefail

if [ $# -lt 4 ]; then
  sed -n '6,8p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
old=$1 new=$2 rounds=$3 program=$4
shift 4
for build in "$old" "$new"; do
  [ -x "$build/bench/$program" ] || { echo "bench_pairs.sh: $build/bench/$program is missing" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora_bench_pairs.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One run of one build: "NAME CPU_TIME UNIT" lines in the report's order. A failing program
# stops the script with its messages.
run() {
  local build
  build=$(cd "$1" && pwd)
  shift
  if ! LD_LIBRARY_PATH="$build" nice "$build/bench/$program" --benchmark_format=json "$@" >"$work/json" 2>"$work/stderr"; then
    echo "bench_pairs.sh: $build/bench/$program failed:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  # The JSON report has one key a line: a benchmark's name comes first, its time unit last.
  awk -F'"' '$2 == "name" { name = $4; time = "" } $2 == "cpu_time" { time = $3; gsub(/[:, ]/, "", time) }
             $2 == "time_unit" && time != "" { print name, time, $4 }' "$work/json"
}

for ((i = 0; i < rounds; ++i)); do
  run "$old" "$@" >"$work/round"
  sed "s/^/$i old /" "$work/round" >>"$work/times"
  run "$new" "$@" >"$work/round"
  sed "s/^/$i new /" "$work/round" >>"$work/times"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "$program: CPU time, medians of $rounds alternated rounds (ratio: median of new/old per round)"
for name in $(awk '$2 == "old" { print $3 }' "$work/times" | awk '!seen[$0]++'); do
  unit=$(awk -v n="$name" '$3 == n { print $5; exit }' "$work/times")
  old_median=$(awk -v n="$name" '$2 == "old" && $3 == n { print $4 }' "$work/times" | median)
  new_median=$(awk -v n="$name" '$2 == "new" && $3 == n { print $4 }' "$work/times" | median)
  ratio=$(awk -v n="$name" '$3 == n { t[$1 " " $2] = $4 } END { for (k in t) { split(k, p, " "); if (p[2] == "new" && t[p[1] " old"] > 0) print t[k] / t[p[1] " old"] } }' "$work/times" | median)
  printf '%-44s old %10.3f %s   new %10.3f %s   new/old %5.2f\n' "$name" "$old_median" "$unit" "$new_median" "$unit" "$ratio"
done
