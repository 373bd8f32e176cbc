#!/usr/bin/env bash
# veldrin-scores as its table grows: with 10,000, 1,000,000 and 10,000,000 rows
# (bulk_load_scores fills each table in a few statements), on SQLite and on
# PostgreSQL (fsync on), one server process each, wrk on loopback:
#  - the table page (page 1 and a page in the middle of the table),
#  - new submissions (each a new signed score, committed before the answer),
#  - the table page through the deployment's nginx site (its one-second cache)
#    against the same nginx serving a saved copy of the page, both over https.
# Each figure is set beside its 10,000-row figure of the same back end, and
# the deployment's against the saved copy, measured in the same run.
#
#   bench/server/table_size_bench.sh [BUILD_DIR] [SECONDS] [ROWS...]
# Disk: about 1 GB per ten million rows on SQLite, 2 GB on PostgreSQL, removed
# after each size.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-5}
shift 2 2>/dev/null || shift $#
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 1000000 10000000)
binary=$build/run/veldrin-scores
generate=$build/bench/server/signed_submissions
load=$build/bench/server/bulk_load_scores
for program in "$binary" "$generate" "$load"; do
  [ -x "$program" ] || { echo "build first: $program is missing" >&2; exit 1; }
done
source "$root/tests/server/server_lib.sh"
source "$root/tests/server/deploy_lib.sh"
source "$root/scripts/lib/postgres.sh"
VELDRIN_PG_FSYNC=on start_postgres

work=$(mktemp -d /var/tmp/veldrin-bench.XXXXXX)
chmod 755 "$work"
server_pid=""
stop_all() {
  [ -f "$work/site/nginx.pid" ] && kill "$(cat "$work/site/nginx.pid")" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  server_pid=""
  return 0
}
trap 'stop_all; rm -rf "$work"; stop_postgres' EXIT

threads=2 connections=16
export BENCH_THREADS=$threads
# wrk URL [PATHS_FILE]: "requests_per_second p99_ms non_2xx count"
measure() {
  BENCH_PATHS=${2:-} wrk -t$threads -c$connections -d"${seconds}s" -s "$root/bench/server/report.lua" "$1" |
    awk '/^RESULT/ { print $2, $3, $4, $5 }'
}
next_request=1
results=$work/results
: >"$results"

run_size() { # BACKEND ROWS: one line of figures into $results
  local backend=$1 rows=$2 db
  if [ "$backend" = sqlite ]; then
    db=$work/bench.sqlite
  else
    psql -q -c "CREATE DATABASE bench_$rows" postgres
    db="postgresql:///bench_$rows?host=$PGHOST&port=$PGPORT"
  fi
  local started=$SECONDS
  "$load" "$db" "$rows"
  local load_seconds=$((SECONDS - started))
  SERVER=$binary start_server "$work/server.log" --db "$db" --rate-limit 0
  server_pid=$SERVER_PID
  local base=http://127.0.0.1:$SERVER_PORT middle=$((rows / 50 / 2))
  # Submissions: every request a new one, more than the server takes in the time.
  "$generate" "$next_request" $((seconds * 3000)) >"$work/paths"
  next_request=$((next_request + seconds * 3000))

  # The deployment's site in front of this server, and a saved copy of page 1
  # served by the same nginx, both over https.
  rm -rf "$work/site" && mkdir -p "$work/site/www"
  curl -s "$base/hiscore2003.php" >"$work/site/www/hiscore2003.php"
  local http_port https_port static_port
  http_port=$(test_port) https_port=$(test_port) static_port=$(test_port)
  install_deploy_site "$root/server/deploy" "$work/site" "$http_port" "$https_port" \
    "$SERVER_PORT" "$SERVER_PORT" "$SERVER_PORT" \
    "server { listen 127.0.0.1:$static_port ssl; ssl_certificate $work/site/fullchain.pem;
       ssl_certificate_key $work/site/privkey.pem; root $work/site/www;
       access_log $work/site/static.access.log veldrin_scores;
       location = /hiscore2003.php { default_type \"text/html; charset=utf-8\"; } }"
  nginx -c "$work/site/nginx.conf" -p "$work/site"
  cmp -s <(curl -sk "https://127.0.0.1:$static_port/hiscore2003.php") "$work/site/www/hiscore2003.php" ||
    { echo "nginx does not serve the saved page" >&2; exit 1; }

  # The first connections' handshakes and the first fill of the cache, before measuring.
  curl -sk -o /dev/null "https://127.0.0.1:$https_port/hiscore2003.php"
  curl -sk -o /dev/null "https://127.0.0.1:$static_port/hiscore2003.php"
  local page middle_page submit site static
  page=$(measure "$base/hiscore2003.php")
  middle_page=$(measure "$base/hiscore2003.php?page=$middle")
  submit=$(measure "$base" "$work/paths")
  site=$(measure "https://127.0.0.1:$https_port/hiscore2003.php")
  static=$(measure "https://127.0.0.1:$static_port/hiscore2003.php")
  stop_all
  local stored
  if [ "$backend" = sqlite ]; then
    stored=$(sqlite3 "$db" "SELECT count(*) FROM scores")
    rm -f "$db" "$db"-wal "$db"-shm
  else
    stored=$(psql -At -c "SELECT count(*) FROM scores" "bench_$rows")
    psql -q -c "DROP DATABASE bench_$rows" postgres
  fi
  echo "$backend $rows $load_seconds $stored $page $middle_page $submit $site $static" >>"$results"
}

for backend in ${BENCH_BACKENDS:-sqlite postgresql}; do
  for rows in "${sizes[@]}"; do
    run_size "$backend" "$rows"
    tail -n 1 "$results" >&2
  done
done

# The table, each size beside the first size of its back end.
echo "$seconds s per figure, $connections connections, $(nproc) cores; p99 in ms"
awk '
  function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
  BEGIN {
    printf "%-10s %9s %6s | %8s %7s %5s | %8s %7s | %7s %7s %5s | %8s %8s %5s\n",
      "back end", "rows", "load s", "page r/s", "p99", "x1st", "mid r/s", "p99",
      "sub r/s", "p99", "x1st", "site r/s", "copy r/s", "ratio"
  }
  {
    # fields: backend rows load stored | page 5-8 | middle 9-12 | submit 13-16 | site 17-20 | static 21-24
    if (!($1 in first_page)) { first_page[$1] = $6; first_submit[$1] = $14 }
    printf "%-10s %9d %6d | %8.0f %7.2f %5s | %8.0f %7.2f | %7.0f %7.2f %5s | %8.0f %8.0f %5s\n",
      $1, $2, $3, $5, $6, ratio($6, first_page[$1]), $9, $10, $13, $14,
      ratio($14, first_submit[$1]), $17, $21, ratio($17, $21)
    bad += $7 + $11 + $15 + $19 + $23
  }
  END { printf "answers other than 2xx in all runs: %d\n", bad }
' "$results"
echo "x1st: p99 latency against the same back end with ${sizes[0]} rows (goal: at most 2);"
echo "ratio: the deployment's site against nginx serving the saved page (goal: at least 0.8)"
