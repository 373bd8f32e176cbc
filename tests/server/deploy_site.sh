#!/usr/bin/env bash
# The deployment folder as an operator installs it, on loopback: the systemd
# unit passes systemd-analyze verify; the nginx site (with a throw-away
# certificate and its ports moved) passes nginx -t and proxies two
# veldrin-scores processes on one PostgreSQL database, with a third upstream
# that is down: submissions over plain http and https, the table page over
# https (its http address redirected) with the security headers and kept a
# second, the per-address limit (an IPv6 /64 counted as one player), a plain
# 503 when no process answers, and no e-mail address in the access or error
# logs. The nightly dump with its timer passes systemd-analyze verify, and its
# script keeps the newest dumps only.
#
#   deploy_site.sh VELDRIN_SCORES   (under scripts/lib/postgres.sh run)
set -euo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
deploy=$here/../../server/deploy
source "$here/server_lib.sh"
source "$here/deploy_lib.sh"

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  [ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" 2>/dev/null || true
  local pid
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  cat "$work/error.log" >&2 2>/dev/null || true
  exit 1
}
free_port() {
  local port
  while :; do
    port=$(test_port)
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

# The unit, with the program where this build has it.
sed "s|/usr/games/veldrin-scores|$binary|" "$deploy/veldrin-scores@.service" \
  >"$work/veldrin-scores@8113.service"
systemd-analyze verify "$work/veldrin-scores@8113.service" || fail "systemd-analyze verify"
sed "s|/usr/local/lib/veldrin-scores/|$deploy/|" "$deploy/veldrin-scores-backup.service" \
  >"$work/veldrin-scores-backup.service"
cp "$deploy/veldrin-scores-backup.timer" "$work/"
systemd-analyze verify "$work/veldrin-scores-backup.service" "$work/veldrin-scores-backup.timer" ||
  fail "systemd-analyze verify of the dump's units"

# Two processes on one database; the third upstream port has nobody behind it.
database=deploy_$$
psql -q -c "CREATE DATABASE $database" postgres
db="postgresql:///$database?host=$PGHOST&port=$PGPORT"
"$binary" --migrate --db "$db" >/dev/null
ports=()
for i in 1 2; do
  SERVER=$binary start_server "$work/server$i.log" --db "$db" --rate-limit 0
  ports+=("$SERVER_PORT")
  pids+=("$SERVER_PID")
done
dead_port=$(free_port)
http_port=$(free_port)
https_port=$(free_port)

# The tests speak for other clients through X-Test-Client (IPv6 among them).
install_deploy_site "$deploy" "$work" "$http_port" "$https_port" "${ports[0]}" "$dead_port" \
  "${ports[1]}" "set_real_ip_from 127.0.0.1; real_ip_header X-Test-Client;"
nginx -t -q -c "$work/nginx.conf" -p "$work" || fail "nginx -t"
nginx -c "$work/nginx.conf" -p "$work"

http=http://127.0.0.1:$http_port
https=https://127.0.0.1:$https_port
status() { curl -s -k -o "$work/answer" -D "$work/headers" -w "%{http_code}" "$@"; }
header() { grep -i "^$1:" "$work/headers" | tr -d '\r' | sed 's/^[^:]*: *//'; }

# Submissions over plain http, as the game sends them, spread over the processes.
for n in 1 2 3 4 5 6; do
  code=$(status "$http$(signed_path $n)")
  [ "$code" = 200 ] && grep -q "SCORE ACCEPTED" "$work/answer" || fail "http submission $n answered $code"
done
[ "$(status "$https$(signed_path 7)")" = 200 ] || fail "https submission"
[ "$(status "$http$(signed_path 7)")" = 200 ] || fail "repeat over http"
[ "$(psql -At -c 'SELECT count(*) FROM scores' "$database")" = 7 ] || fail "not 7 rows stored"
grep -q . "$work/server1.log" && grep -q . "$work/server2.log" ||
  fail "the requests did not reach both processes"

# The table: moved from http to https, and shown there.
[ "$(status "$http/hiscore2003.php?page=1")" = 301 ] || fail "http table page not moved"
[ "$(header Location)" = "https://127.0.0.1/hiscore2003.php?page=1" ] ||
  fail "moved to '$(header Location)'"
[ "$(status "$https/hiscore2003.php")" = 200 ] || fail "https table page"
grep -q '<td class="player">b7<' "$work/answer" && grep -q ">7 scores sent" "$work/answer" ||
  fail "the https table page lacks the scores"
[ "$(status "$https/nothing-here")" = 404 ] || fail "unknown path not 404"
for expected in "strict-transport-security: max-age=31536000" "x-content-type-options: nosniff" \
  "x-frame-options: DENY" "referrer-policy: no-referrer" "content-security-policy: default-src 'none'"; do
  grep -qiF "$expected" "$work/headers" || fail "the https answer lacks '$expected'"
done
status "$http$(signed_path 8)" >/dev/null
grep -qi "^strict-transport-security" "$work/headers" && fail "HSTS over plain http"
grep -qi "^x-content-type-options: nosniff" "$work/headers" || fail "no security headers over http"

# The table page kept a second: of five requests in a row, not all reach a process.
table_requests() { cat "$work"/server*.log | grep -c 'GET /hiscore2003.php' || true; }
before=$(table_requests)
for _ in 1 2 3 4 5; do status "$https/hiscore2003.php?page=2" >/dev/null; done
[ $(($(table_requests) - before)) -lt 5 ] || fail "the table page is not kept by nginx"

# The per-address limit, counted by nginx for all processes together.
limited=0
for n in $(seq 100 140); do
  code=$(status "$http$(signed_path $n)")
  if [ "$code" = 429 ]; then
    limited=$((limited + 1))
    [ "$(header Retry-After)" = 60 ] || fail "429 without Retry-After"
  fi
done
[ $limited -gt 0 ] || fail "41 submissions in a row from one address were all taken"

# One IPv6 /64 is one player: its addresses share the limit, however written;
# the next /64 has its own.
v6_status() { status -H "X-Test-Client: $1" "$http$(signed_path "$2")"; }
v6_limited=0
for n in $(seq 300 315); do
  case $((n % 3)) in
    0) client=2001:db8:1:2::5 ;;
    1) client=2001:db8:1:2:aaaa:bbbb:cccc:dddd ;;
    2) client=2001:db8:1:2:: ;;
  esac
  [ "$(v6_status $client $n)" = 429 ] && v6_limited=$((v6_limited + 1))
done
[ $v6_limited -gt 0 ] || fail "16 submissions from one /64 were all taken"
[ "$(v6_status 2001:db8:1:3::5 320)" = 200 ] || fail "the next /64 shares the limit"
for client in 2001:db8::7 2001:db8:0:0:1:2:3:4; do
  for n in $(seq 330 337); do v6_status $client $n >/dev/null; done
done
[ "$(v6_status 2001:db8::9 350)" = 429 ] || fail "2001:db8::/64 written two ways counted apart"

# The nightly dump: the newest two kept, each one pg_restore reads.
mkdir "$work/backups"
for _ in 1 2 3; do
  BACKUP_DIR=$work/backups KEEP=2 DATABASE=$database "$deploy/veldrin-scores-backup.sh" ||
    fail "the dump script failed"
done
dumps=("$work"/backups/scores-*.dump)
[ ${#dumps[@]} = 2 ] || fail "${#dumps[@]} dumps kept, not 2: ${dumps[*]}"
contents=$(pg_restore --list "${dumps[1]}")
grep -q 'TABLE DATA public scores' <<<"$contents" || fail "the dump has no scores"

# No process answering: a plain 503 with Retry-After.
for pid in "${pids[@]}"; do
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
done
pids=()
sleep 6 # past fail_timeout, so nginx tries the dead processes again
code=$(status "$http$(signed_path 200)")
[ "$code" = 503 ] && [ "$(header Retry-After)" = 30 ] && grep -q "Try again later" "$work/answer" ||
  fail "no process: answered $code, Retry-After '$(header Retry-After)'"
# No e-mail address (b@x.org, sent as b%40x.org) in the access log or the error
# logs, after refused submissions and processes that did not answer.
grep -q score2003 "$work/veldrin-scores.access.log" || fail "nothing logged"
grep -q ' 429 ' "$work/veldrin-scores.access.log" && grep -q ' 503 ' "$work/veldrin-scores.access.log" ||
  fail "the access log lacks the refusals"
for log in veldrin-scores.access.log veldrin-scores.error.log error.log; do
  [ ! -e "$work/$log" ] || ! grep -q -i -E 'x\.org|%40|email=' "$work/$log" ||
    fail "$log holds e-mail addresses: $(grep -i -m1 -E 'x\.org|%40|email=' "$work/$log")"
done
echo "PASS: unit verified; nginx site proxies, limits ($limited of 41 refused), redirects and" \
  "answers 503 with no process"
psql -q -c "DROP DATABASE $database WITH (FORCE)" postgres
