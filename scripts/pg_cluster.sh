#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for tests and CI, in a fresh folder under /tmp, listening on a
# free port of 127.0.0.1 with trust authentication for the user postgres.
#
#   scripts/pg_cluster.sh start            start one; prints the settings to export:
#                                          VELMORA_TEST_PG (the ODBC connection string without
#                                          a database), ODBCSYSINI (a private driver list whose
#                                          PostgreSQL drivers keep no communication log) and
#                                          VELMORA_PG_CLUSTER (the folder, for stop)
#   scripts/pg_cluster.sh stop DIR         stop the cluster in DIR and remove DIR
#   scripts/pg_cluster.sh fixture-start F  for the test suite: start one and write its settings
#                                          to F; without root and without VELMORA_TEST_PG, say
#                                          why none was started and write none (the tests skip)
#   scripts/pg_cluster.sh fixture-stop F   stop the cluster F names (if any) and remove F
#
# The server refuses to run as root, so it runs as the user postgres through runuser: starting
# one needs root and the Debian packages postgresql and odbc-postgresql.
#   eval "$(scripts/pg_cluster.sh start)"; ...; scripts/pg_cluster.sh stop "$VELMORA_PG_CLUSTER"
set -euo pipefail

major=$(ls /usr/lib/postgresql 2>/dev/null | sort -n | tail -n 1)
bin=/usr/lib/postgresql/${major:-15}/bin
odbc_driver_dir=/usr/lib/x86_64-linux-gnu/odbc
[ -d "$odbc_driver_dir" ] || odbc_driver_dir=$(dirname "$(find /usr/lib -name psqlodbcw.so -print -quit 2>/dev/null || true)")

fail() { echo "pg_cluster: $*" >&2; exit 1; }

# A port nobody listens on now (another process may still take it before the server does).
free_port() {
  local port
  for _ in $(seq 50); do
    port=$(( 20000 + RANDOM % 40000 ))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
  fail "no free TCP port found on 127.0.0.1"
}

# The system's driver list with the PostgreSQL drivers' communication log off, so that an
# exported ODBCSYSINI still finds every other driver.
write_driver_list() {
  local dir=$1
  mkdir -p "$dir"
  if [ -f /etc/odbcinst.ini ]; then
    sed -E 's/^([[:space:]]*CommLog[[:space:]]*=).*/\1 0/; s/^([[:space:]]*Debug[[:space:]]*=).*/\1 0/' \
      /etc/odbcinst.ini > "$dir/odbcinst.ini"
  fi
  grep -q '^\[PostgreSQL Unicode\]' "$dir/odbcinst.ini" 2>/dev/null || cat >> "$dir/odbcinst.ini" <<EOF

[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode version)
Driver=$odbc_driver_dir/psqlodbcw.so
Debug=0
CommLog=0
EOF
  : > "$dir/odbc.ini"
}

start() {
  [ "$(id -u)" -eq 0 ] || fail "starting a cluster needs root (the server runs as the user postgres)"
  [ -x "$bin/initdb" ] || fail "no PostgreSQL server in $bin (apt-get install postgresql)"
  [ -f "$odbc_driver_dir/psqlodbcw.so" ] || fail "no PostgreSQL ODBC driver (apt-get install odbc-postgresql)"
  id postgres >/dev/null 2>&1 || fail "no user postgres (apt-get install postgresql creates it)"
  local dir port started=
  dir=$(mktemp -d /tmp/pgci.XXXXXX)
  chown postgres:postgres "$dir"
  if ! runuser -u postgres -- "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
      --no-sync > "$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    rm -rf "$dir"
    fail "initdb failed"
  fi
  for _ in 1 2 3 4 5; do
    port=$(free_port)
    if runuser -u postgres -- "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-k $dir -p $port -c listen_addresses=127.0.0.1 -c fsync=off" start > /dev/null 2>&1; then
      started=1
      break
    fi
  done
  if [ -z "$started" ]; then
    tail -n 20 "$dir/server.log" >&2 || true
    rm -rf "$dir"
    fail "the server did not start"
  fi
  write_driver_list "$dir/odbc"
  echo "export VELMORA_TEST_PG='Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=$port;Uid=postgres;Pwd='"
  echo "export ODBCSYSINI='$dir/odbc'"
  echo "export VELMORA_PG_CLUSTER='$dir'"
}

stop() {
  local dir=${1:?usage: pg_cluster.sh stop DIR}
  case "$dir" in /tmp/pgci.*) ;; *) fail "$dir is not a cluster folder this script made" ;; esac
  if [ -d "$dir/data" ]; then
    runuser -u postgres -- "$bin/pg_ctl" -D "$dir/data" -m fast -w stop > /dev/null 2>&1 ||
      echo "pg_cluster: the server in $dir did not stop cleanly" >&2
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  start) start ;;
  stop) stop "${2:-}" ;;
  fixture-start)
    file=${2:?usage: pg_cluster.sh fixture-start FILE}
    # A run that was interrupted before its stop left its cluster running: stop that one first.
    "$0" fixture-stop "$file"
    if [ -n "${VELMORA_TEST_PG:-}" ]; then
      echo "pg_cluster: using the server VELMORA_TEST_PG names"
    elif [ "$(id -u)" -ne 0 ]; then
      echo "pg_cluster: NOT STARTED: not root and VELMORA_TEST_PG is unset; the PostgreSQL tests will be skipped"
    else
      start > "$file.tmp"
      mv "$file.tmp" "$file"
      cat "$file"
    fi ;;
  fixture-stop)
    file=${2:?usage: pg_cluster.sh fixture-stop FILE}
    if [ -f "$file" ]; then
      dir=$(sed -n "s/^export VELMORA_PG_CLUSTER='\(.*\)'$/\1/p" "$file")
      [ -n "$dir" ] && stop "$dir"
      rm -f "$file"
    fi ;;
  *) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
