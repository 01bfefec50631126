#!/usr/bin/env bash
# Runs one benchmark program ROUNDS times and prints, for each run, the machine's load, the median
# wall time of two of its benchmarks over the run's repetitions and their ratio, then the median
# of the ratios: on a shared, noisy machine a ratio taken within one run holds when the machine's
# speed drifts between runs. Wall time, since the server's work is not the program's CPU time.
#
#   scripts/bench_ratio.sh ROUNDS PROGRAM CALL_BENCHMARK HAND_BENCHMARK [BENCHMARK_ARGS...]
#   scripts/bench_ratio.sh 3 build/bench/postgres_field_listing BM_GetAllFieldInfoListPostgres \
#       BM_FieldListingPostgresHand --benchmark_repetitions=5
#
# The PostgreSQL programs need the server VELMORA_TEST_PG names: eval "$(scripts/pg_cluster.sh
# start)" first. Runs under nice.
set -euo pipefail

if [ $# -lt 4 ]; then
  sed -n '7,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
rounds=$1 program=$2 call=$3 hand=$4
shift 4
[ -x "$program" ] || { echo "bench_ratio.sh: $program is missing" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora_bench_ratio.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The median real time of benchmark $1 in the JSON report, from its repetitions' own rows.
median_of() {
  awk -F'"' -v n="$1" '$2 == "name" { name = $4; run = "" }
       $2 == "run_type" { run = $4 }
       $2 == "real_time" && run == "iteration" && (name == n || name == n "/real_time") {
         t = $3; gsub(/[:, ]/, "", t); print t }' "$work/json" |
    sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

: > "$work/ratios"
for ((i = 1; i <= rounds; ++i)); do
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  if ! nice "$program" --benchmark_format=json "$@" >"$work/json" 2>"$work/stderr"; then
    echo "bench_ratio.sh: $program failed:" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  call_median=$(median_of "$call")
  hand_median=$(median_of "$hand")
  if [ -z "$call_median" ] || [ -z "$hand_median" ]; then
    echo "bench_ratio.sh: no times for $call or $hand (is the server there?):" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  unit=$(awk -F'"' '$2 == "time_unit" { print $4; exit }' "$work/json")
  ratio=$(awk -v a="$call_median" -v b="$hand_median" 'BEGIN { printf "%.2f", a / b }')
  echo "$ratio" >>"$work/ratios"
  printf 'run %d (load %s): %s %.1f %s, %s %.1f %s, ratio %s\n' "$i" "$load" "$call" "$call_median" "$unit" \
    "$hand" "$hand_median" "$unit" "$ratio"
done
printf 'median ratio over %d runs: %s\n' "$rounds" \
  "$(sort -g "$work/ratios" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
