#!/usr/bin/env bash
# The real veldrin-scores on SQLite files that another process touches: a file
# damaged in the middle is refused at start and left as it was; while another
# process holds the write lock, the table page answers at once and a
# submission is answered 503 with its cause in the log, and taken again once
# the lock is gone; a server killed with SIGKILL in the middle of a burst
# leaves every acknowledged score stored once and the counts per score band
# agreeing with the rows.
#
#   sqlite_file_cases.sh VELDRIN_SCORES
set -euo pipefail
SERVER=$(realpath "$1")
source "$(dirname "$0")/server_lib.sh"
enter_scratch_work
holder_pid=""
cleanup() {
  [ -z "$SERVER_PID" ] || kill -9 "$SERVER_PID" 2>/dev/null || true
  [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cat "$WORK"/*.log >&2 2>/dev/null || true; exit 1; }

# A score file of several pages, filled by the server itself.
db=$WORK/scores.sqlite
start_server "$WORK/make.log" --db "$db" --rate-limit 0 || fail "no server"
for n in $(seq 1000 1149); do echo "$BASE$(signed_path "$n")"; done |
  xargs -n 1 -P 4 curl -s -o /dev/null
[ "$(sqlite3 "$db" "SELECT count(*) FROM scores")" = 150 ] || fail "the server did not store 150 rows"
stop_server || fail "the server did not stop"

# 1. Damaged in the middle: refused, with a message, and left as it was.
cp "$db" "$WORK/damaged.sqlite"
size=$(stat -c %s "$WORK/damaged.sqlite")
head -c 4096 /dev/zero | tr '\0' 'Z' |
  dd of="$WORK/damaged.sqlite" bs=4096 seek=$((size / 4096 / 2)) conv=notrunc status=none
before=$(md5sum <"$WORK/damaged.sqlite")
status=0
"$SERVER" --listen "127.0.0.1:$(test_port)" --db "$WORK/damaged.sqlite" >"$WORK/damaged.out" 2>&1 ||
  status=$?
[ $status = 1 ] || fail "a damaged file: exit code $status"
grep -q "damaged.sqlite: the score database is damaged" "$WORK/damaged.out" ||
  fail "a damaged file: $(cat "$WORK/damaged.out")"
[ "$(md5sum <"$WORK/damaged.sqlite")" = "$before" ] || fail "the damaged file was changed"

# 2. Another process holds the write lock: an open transaction with a row in it.
start_server "$WORK/server.log" --db "$db" --rate-limit 0 || fail "no server"
mkfifo "$WORK/holder.in"
sqlite3 "$db" <"$WORK/holder.in" >"$WORK/holder.out" 2>&1 &
holder_pid=$!
exec 3>"$WORK/holder.in"
echo "BEGIN IMMEDIATE; INSERT INTO scores (player, email, score, rand, check_value, submitted_at)
  VALUES ('held', 'h@example.org', 1, 1, 'held', 1); SELECT 'holding';" >&3
for _ in $(seq 1 200); do grep -q holding "$WORK/holder.out" && break; sleep 0.05; done
grep -q holding "$WORK/holder.out" || fail "the other process did not take the lock"

page=$(curl -s -w '\n%{http_code}' "$BASE/hiscore2003.php?page=2")
[ "${page##*$'\n'}" = 200 ] || fail "the table page answered ${page##*$'\n'} during the lock"
grep -q '>150 scores sent' <<<"$page" || fail "the table page during the lock lacks the rows"
grep -q '<td class="rank">51</td>' <<<"$page" || fail "page 2 does not start at rank 51"
code=$(curl -s -o /dev/null -w '%{http_code} %header{retry-after}' "$BASE$(signed_path 1)")
[ "$code" = "503 30" ] || fail "a submission during the lock answered '$code'"
grep -q "/score2003.php 503 cause: locked" "$WORK/server.log" ||
  fail "the 503 is not logged with its cause"

exec 3>&- # the other process ends, its transaction rolled back
wait "$holder_pid" || true
holder_pid=""
[ "$(status "$BASE$(signed_path 1)")" = 200 ] || fail "no submission taken after the lock"
stop_server || fail "the server did not stop cleanly"

# 3. SIGKILL during a burst of submissions from four clients. The clients stop
#    once the server is gone: every request after that would be refused.
start_server "$WORK/killed.log" --db "$db" --rate-limit 0 || fail "no server"
for worker in 1 2 3 4; do
  for i in $(seq 1 300); do
    [ -e "$WORK/killed" ] && break
    n=$((worker * 100000 + i))
    echo "$n $(curl -s -o /dev/null -w '%{http_code}' --max-time 10 "$BASE$(signed_path $n)")"
  done >"$WORK/burst.$worker" &
done
for _ in $(seq 1 400); do
  [ "$(cat "$WORK"/burst.* | grep -c ' 200$' || true)" -ge 40 ] && break
  sleep 0.05
done
kill -9 "$SERVER_PID"
wait "$SERVER_PID" 2>/dev/null || true
SERVER_PID=""
touch "$WORK/killed"
wait
acknowledged=$(cat "$WORK"/burst.* | awk '$2 == 200 { print "b" $1 }' | sort)
[ "$(wc -l <<<"$acknowledged")" -ge 40 ] || fail "too few acknowledged before the kill"
start_server "$WORK/restarted.log" --db "$db" --rate-limit 0 || fail "no server after SIGKILL"
stored=$(sqlite3 "$db" "SELECT player FROM scores WHERE player LIKE 'b_____%' ORDER BY player")
missing=$(comm -23 <(echo "$acknowledged") <(echo "$stored"))
[ -z "$missing" ] || fail "acknowledged but not stored: $(head -n 3 <<<"$missing")"
[ "$(sqlite3 "$db" "SELECT count(*) - count(DISTINCT check_value) FROM scores")" = 0 ] ||
  fail "a request is stored twice"
rows=$(sqlite3 "$db" "SELECT count(*) FROM scores")
for level in 0 1 2; do
  [ "$(sqlite3 "$db" "SELECT sum(row_count) FROM score_bands WHERE level = $level")" = "$rows" ] ||
    fail "the counts of level $level do not add up to the $rows rows"
done
page=$(curl -s "$BASE/hiscore2003.php")
grep -q ">$rows scores sent" <<<"$page" || fail "the table page does not count $rows rows"
stop_server || fail "the server did not stop cleanly"
echo "PASS: a damaged file refused untouched; pages read and submissions refused with their" \
  "cause under another's lock; $(wc -l <<<"$acknowledged") acknowledged before SIGKILL, all stored once"
