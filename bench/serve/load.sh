#!/usr/bin/env bash
# The server under load on the loopback, against the same calls made in process: for each method
# and each number of concurrent clients, calls per second and the 99th-percentile latency through
# `velmora serve` (driven by wrk) and through the C++ API (in_process_calls), with what the server
# adds to a call (the difference of the medians at one client).
#
#   bench/serve/load.sh [BUILD_DIR] [SECONDS] [CLIENTS...]     (defaults: build, 5, 1 8 32)
#
# VELMORA_BENCH_SMALL=1 runs one short round at one client: a smoke run that proves the pieces
# work and times nothing worth quoting. VELMORA_BENCH_DSN, a properties string naming an empty
# server database (ConnectString={Provider=Velmora.PostgreSQL;...};LANGUAGE=EN), runs the same on
# that database instead of an embedded file (it is made with `velmora init --dsn --demo`).
set -euo pipefail

build=${1:-build}
seconds=${2:-5}
shift $(( $# > 2 ? 2 : $# )) || true
clients=("$@")
[ ${#clients[@]} -gt 0 ] || clients=(1 8 32)
if [ -n "${VELMORA_BENCH_SMALL:-}" ]; then seconds=1; clients=(1); fi
velmora=$build/velmora
in_process=$build/bench/serve/in_process_calls
for program in "$velmora" "$in_process" wrk curl; do
  command -v "$program" >/dev/null || { echo "load.sh: $program is missing" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora_serve_load.XXXXXX")
server=
cleanup() {
  [ -z "$server" ] || kill -TERM "$server" 2>/dev/null || true
  [ -z "$server" ] || wait "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -n "${VELMORA_BENCH_DSN:-}" ]; then
  "$velmora" init --dsn "$VELMORA_BENCH_DSN" --demo >/dev/null
  database=(--dsn "$VELMORA_BENCH_DSN")
  shell=(--dsn "$VELMORA_BENCH_DSN")
  db="$VELMORA_BENCH_DSN;UserID=1"
else
  db=$work/hr.db
  "$velmora" init "$db" --demo >/dev/null
  database=(--db "$db")
  shell=("$db")
fi
token=$("$velmora" token add "$work/tokens.json" --user 1 --scope read --json |
        sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
# The table with the most fields, for GetFieldInfoList.
table=$("$velmora" sql "${shell[@]}" --csv -c "SELECT TOP 1 TableID FROM HRMS_Fields GROUP BY TableID ORDER BY COUNT(*) DESC" |
        tail -1 | tr -d '\r')

port=$(( 20000 + RANDOM % 20000 ))
max_clients=$(printf '%s\n' "${clients[@]}" | sort -n | tail -1)
"$velmora" serve "${database[@]}" --tokens "$work/tokens.json" --listen "127.0.0.1:$port" \
  --workers "$max_clients" 2>"$work/serve.log" &
server=$!
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/v1/health" >/dev/null && break; sleep 0.05; done

cat >"$work/post.lua" <<LUA
wrk.method = "POST"
wrk.headers["Authorization"] = "Bearer $token"
wrk.headers["Content-Type"] = "application/json"
wrk.body = os.getenv("VELMORA_BODY")
done = function(summary, latency, requests)
  io.write(string.format("WRK %d %d %.1f %.3f %.3f\n", summary.requests,
    summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout,
    summary.requests / (summary.duration / 1e6), latency:percentile(50) / 1000, latency:percentile(99) / 1000))
end
LUA

printf '%-20s %7s | %12s %9s %9s | %12s %9s %9s | %9s\n' method clients \
  "http calls/s" "p50 ms" "p99 ms" "in-proc c/s" "p50 ms" "p99 ms" "added ms"
for method in GetTableCategories GetFieldInfoList; do
  if [ "$method" = GetTableCategories ]; then
    body='{"args": ["@dsn"]}'
  else
    body="{\"args\": [\"@dsn\", {\"Key\": \"$table\"}]}"
  fi
  # One call first, so that a mistake shows as an error rather than as a figure.
  status=$(curl -s -o "$work/answer" -w '%{http_code}' -H "Authorization: Bearer $token" -d "$body" \
           "http://127.0.0.1:$port/v1/call/Velmora.DictInfo/$method")
  [ "$status" = 200 ] || { echo "load.sh: $method answered $status: $(cat "$work/answer")" >&2; exit 1; }
  for n in "${clients[@]}"; do
    read -r _ requests errors http_rate http_p50 http_p99 < <(
      VELMORA_BODY=$body wrk -t "$(( n < 4 ? n : 4 ))" -c "$n" -d "${seconds}s" -s "$work/post.lua" \
        "http://127.0.0.1:$port/v1/call/Velmora.DictInfo/$method" | grep '^WRK')
    [ "$errors" = 0 ] || { echo "load.sh: $errors of $requests requests failed" >&2; exit 1; }
    line=$("$in_process" "$db" "$method" "$n" "$seconds" "$table")
    field() { sed -n "s/.*\"$1\": \([0-9.]*\).*/\1/p" <<<"$line"; }
    printf '%-20s %7d | %12.1f %9.3f %9.3f | %12.1f %9.3f %9.3f | %9.3f\n' "$method" "$n" \
      "$http_rate" "$http_p50" "$http_p99" "$(field calls_per_second)" "$(field p50_ms)" "$(field p99_ms)" \
      "$(awk -v a="$http_p50" -v b="$(field p50_ms)" 'BEGIN { print a - b }')"
  done
done
