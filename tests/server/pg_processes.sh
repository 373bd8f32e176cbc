#!/usr/bin/env bash
# Three veldrin-scores processes on one PostgreSQL database and a burst of
# submissions spread over them, some sent twice on purpose (to another server,
# and while the first copy may still be in flight). During the burst one server
# is killed with SIGKILL, and later the database is stopped and started again.
# Afterwards: every acknowledged request is stored exactly once, nothing is
# stored twice, the table page agrees with the database, and the servers that
# were never restarted answer again.
#
#   pg_processes.sh VELDRIN_SCORES   (under scripts/lib/postgres.sh private)
set -euo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
postgres_script=$here/../../scripts/lib/postgres.sh
source "$here/server_lib.sh"

enter_servers_work
fail() {
  echo "FAIL: $*" >&2
  tail -n 5 "$work"/server*.log >&2 || true
  exit 1
}

psql -q -c "CREATE DATABASE scores" postgres
db="postgresql:///scores?host=$PGHOST&port=$PGPORT"
"$binary" --migrate --db "$db" >/dev/null
ports=()
for i in 1 2 3; do
  SERVER=$binary start_server "$work/server$i.log" --db "$db" --rate-limit 0
  ports+=("$SERVER_PORT")
  server_pids+=("$SERVER_PID")
done

# One line per answer: request number, port, status, Retry-After.
send() { # send N PORT RESULTS
  local answer
  answer=$(curl -s -o /dev/null -w '%{http_code} %header{retry-after}' --max-time 20 \
    "http://127.0.0.1:$2$(signed_path "$1")") || answer="000 -"
  echo "$1 $2 ${answer:-000 -}" >>"$3"
}

# worker W FIRST RESULTS PORTS...: sends requests FIRST+W, FIRST+W+6, ... to
# the servers in turn until the file "stop" appears; every fourth request again
# to the next server, every fifth also the request of the worker before it.
workers=6
worker() {
  local w=$1 first=$2 results=$3 n k=0
  shift 3
  local targets=("$@") count=$#
  while [ ! -e "$work/stop" ] && [ $k -lt 2000 ]; do
    n=$((first + w + k * workers))
    send $n "${targets[n % count]}" "$results"
    if [ $((n % 4)) -eq 0 ]; then send $n "${targets[(n + 1) % count]}" "$results"; fi
    if [ $((n % 5)) -eq 0 ] && [ $w -gt 0 ]; then send $((n - 1)) "${targets[(n + 2) % count]}" "$results"; fi
    k=$((k + 1))
  done
}

# burst FIRST RESULTS PORTS...: starts the workers in the background.
burst() {
  rm -f "$work/stop"
  : >"$2"
  local w
  for w in $(seq 0 $((workers - 1))); do
    worker "$w" "$@" &
    worker_pids+=($!)
  done
}
end_burst() {
  touch "$work/stop"
  wait_all_bounded 60 "burst worker" "${worker_pids[@]}"
  worker_pids=()
}
# wait_for RESULTS COUNT [PATTERN]: until COUNT lines (matching PATTERN) are in.
wait_for() {
  local deadline=$((SECONDS + 120))
  while [ "$(grep -c -E "${3:-.}" "$1" || true)" -lt "$2" ]; do
    [ $SECONDS -lt $deadline ] || fail "only $(wc -l <"$1") answers in $1 after two minutes"
    sleep 0.05
  done
}

# 1. One server killed in the middle of the burst.
worker_pids=()
burst 1 "$work/burst1" "${ports[@]}"
wait_for "$work/burst1" 60
kill -9 "${server_pids[2]}"
wait "${server_pids[2]}" 2>/dev/null || true
killed_at=$(wc -l <"$work/burst1")
wait_for "$work/burst1" $((killed_at + 120)) ' 200 '
end_burst

# 2. The database stopped for a second and started again; the two servers left
# keep running.
burst 100001 "$work/burst2" "${ports[0]}" "${ports[1]}"
wait_for "$work/burst2" 60
"$postgres_script" stop
sleep 1
"$postgres_script" start
restarted_at=$(wc -l <"$work/burst2")
wait_for "$work/burst2" $((restarted_at + 120))
end_burst
# Every answer after the restart settled (the first few may have been sent
# while it was still going on) is an acknowledgement.
after_restart=$(tail -n +$((restarted_at + 20)) "$work/burst2" | awk '$3 != 200' | wc -l)

cat "$work/burst1" "$work/burst2" >"$work/all"
awk '$3 == 200 { print "b" $1 }' "$work/all" | sort -u >"$work/acknowledged"
answers=$(wc -l <"$work/all")
to_killed=$(awk -v p="${ports[2]}" '$2 == p && $3 == "000"' "$work/burst1" | wc -l)
unavailable=$(awk '$3 == 503' "$work/burst2" | wc -l)
unavailable_without_retry=$(awk '$3 == 503 && $4 !~ /^[0-9]+$/' "$work/all" | wc -l)
other=$(awk '$3 != 200 && $3 != 503 && !($3 == "000" && $2 == p)' p="${ports[2]}" "$work/all" | wc -l)
echo "answers: $answers; acknowledged requests: $(wc -l <"$work/acknowledged");" \
  "refused by the killed server: $to_killed; 503 during the restart: $unavailable;" \
  "not 200 after it settled: $after_restart; other failures: $other"

[ "$to_killed" -gt 0 ] || fail "no request reached the killed server after the kill"
[ "$unavailable" -gt 0 ] || fail "the database restart fell between the requests"
[ "$unavailable_without_retry" -eq 0 ] || fail "503 answers without Retry-After"
# grep reads the logs itself: `cat | grep -q` fails under pipefail whenever
# grep stops at its first match before cat has written everything.
grep -q "/score2003.php 503 cause: database" "$work"/server*.log ||
  fail "the 503 answers are not logged with their cause"
[ "$after_restart" -eq 0 ] || fail "servers still failing after the database came back"
[ "$other" -eq 0 ] || fail "unexpected answers: $(awk '$3 != 200 && $3 != 503' "$work/all" | head -5)"

# Stored exactly once: the unique constraint, checked from outside.
psql -At -c "SELECT player FROM scores ORDER BY player" scores >"$work/stored"
[ "$(psql -At -c "SELECT count(*) - count(DISTINCT check_value) FROM scores" scores)" = 0 ] ||
  fail "a request is stored twice"
[ "$(sort "$work/stored" | uniq -d | wc -l)" -eq 0 ] || fail "a player is stored twice"
missing=$(comm -23 "$work/acknowledged" <(sort "$work/stored"))
[ -z "$missing" ] || fail "acknowledged but not stored: $(echo "$missing" | head -5)"
echo "stored: $(wc -l <"$work/stored"), of which acknowledged: $(wc -l <"$work/acknowledged")"

# The table page of a surviving server shows exactly the stored rows, each once.
total=$(wc -l <"$work/stored")
curl -s "http://127.0.0.1:${ports[0]}/hiscore2003.php" >"$work/page1"
grep -q ">$total scores sent from the game" "$work/page1" ||
  fail "the table page does not count $total scores: $(grep -o '[0-9]* scores sent' "$work/page1")"
for page in $(seq 1 $(((total + 49) / 50))); do
  curl -s "http://127.0.0.1:${ports[1]}/hiscore2003.php?page=$page" |
    grep -o '<td class="player">[^<]*' | sed 's/.*>//'
done | sort >"$work/table"
diff <(sort "$work/stored") "$work/table" >/dev/null || fail "the table pages differ from the database"

# The servers were never restarted and answer new requests.
for port in "${ports[0]}" "${ports[1]}"; do
  code=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port$(signed_path $((900000 + port)))")
  [ "$code" = 200 ] || fail "server on $port answers $code to a new request"
done
echo "PASS: $total rows, the table agrees, the surviving servers answer"
