#!/usr/bin/env bash
# Submissions per second of veldrin-scores with one, two and three processes on
# one PostgreSQL database, and the same on one SQLite file, measured side by
# side in one run with wrk on loopback. Every request is a new submission, and
# both back ends commit to disk before answering (PostgreSQL with fsync on, the
# SQLite file with synchronous=FULL). The connections stay 12 in all, split
# over the processes; each process gets its own wrk.
#
#   bench/server/store_bench.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-5}
binary=$build/run/veldrin-scores
generate=$build/bench/server/signed_submissions
for program in "$binary" "$generate"; do
  [ -x "$program" ] || { echo "build first: $program is missing" >&2; exit 1; }
done
source "$root/tests/server/server_lib.sh"
source "$root/scripts/lib/postgres.sh"
VELDRIN_PG_FSYNC=on start_postgres

work=$(mktemp -d)
server_pids=()
stop_servers() {
  local pid
  for pid in "${server_pids[@]}"; do kill "$pid" 2>/dev/null && wait_bounded "$pid" 10 "the server" 2>/dev/null || true; done
  server_pids=()
}
trap 'stop_servers; rm -rf "$work"; stop_postgres' EXIT

connections=12
per_file=$((seconds * 6000)) # more than one process takes in the time
next_request=1

# measure BACKEND PROCESSES: sets rate (submissions per second), failed
# (answers other than 2xx) and stored (rows in the database afterwards).
measure() {
  local backend=$1 processes=$2 db i
  if [ "$backend" = sqlite ]; then
    db=$work/bench-$processes.sqlite
  else
    psql -q -c "CREATE DATABASE bench_$processes" postgres
    db="postgresql:///bench_$processes?host=$PGHOST&port=$PGPORT"
    "$binary" --migrate --db "$db" >/dev/null
  fi
  local ports=()
  for i in $(seq 1 "$processes"); do
    SERVER=$binary start_server "$work/server.log" --db "$db" --rate-limit 0
    ports+=("$SERVER_PORT")
    server_pids+=("$SERVER_PID")
  done
  local wrk_pids=()
  for i in $(seq 0 $((processes - 1))); do
    "$generate" "$next_request" "$per_file" >"$work/paths$i"
    next_request=$((next_request + per_file))
    wrk -t1 -c$((connections / processes)) -d"${seconds}s" -s "$root/bench/server/submit.lua" \
      "http://127.0.0.1:${ports[i]}" -- "$work/paths$i" >"$work/wrk$i" 2>&1 &
    wrk_pids+=($!)
  done
  wait_all_bounded $((seconds + 60)) "wrk" "${wrk_pids[@]}"
  stop_servers
  rate=$(cat "$work"/wrk* | awk '/^Requests\/sec:/ { sum += $2 } END { printf "%.0f", sum }')
  failed=$(cat "$work"/wrk* | awk '/Non-2xx/ { sum += $NF } END { print sum + 0 }')
  if grep -q "ran out" "$work"/wrk*; then
    echo "the signed addresses ran out: raise per_file" >&2
    exit 1
  fi
  if [ "$backend" = sqlite ]; then
    stored=$(sqlite_row_count "$db")
  else
    stored=$(psql -At -c "SELECT count(*) FROM scores" "bench_$processes")
  fi
  rm -f "$work"/wrk* "$work"/paths*
}

# Rows of an SQLite score file, as the table page of a server started on it
# for a moment counts them (no sqlite3 program needed).
sqlite_row_count() {
  SERVER=$binary start_server "$work/server.log" --db "$1"
  curl -s "http://127.0.0.1:$SERVER_PORT/hiscore2003.php" | grep -o '[0-9]* scores\? sent' | cut -d' ' -f1
  kill "$SERVER_PID" && wait_bounded "$SERVER_PID" 10 "the server" 2>/dev/null || true
}

echo "submissions per second, $seconds s per run, $connections connections, $(nproc) cores"
printf '%-11s %9s %14s %8s %12s %12s\n' "back end" processes "submissions/s" "non-2xx" "rows stored" "vs SQLite 1"
reference=""
for backend in sqlite postgresql; do
  for processes in 1 2 3; do
    measure "$backend" "$processes"
    [ -n "$reference" ] || reference=$rate
    printf '%-11s %9d %14d %8d %12d %12s\n' "$backend" "$processes" "$rate" "$failed" "$stored" \
      "$(awk -v a="$rate" -v b="$reference" 'BEGIN { printf "%.2f", a / b }')"
  done
done
