#!/usr/bin/env bash
# The deployment folder as an operator installs it, on loopback: the systemd
# unit passes systemd-analyze verify; the nginx site (with a throw-away
# certificate and its ports moved) passes nginx -t and proxies two
# veldrin-scores processes on one PostgreSQL database, with a third upstream
# that is down: submissions over plain http and https, the table page over
# https (its http address redirected), the per-address limit, a plain 503 when
# no process answers, and no e-mail address in the access log.
#
#   deploy_site.sh VELDRIN_SCORES   (under scripts/postgres.sh run)
set -euo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
deploy=$here/../../server/deploy
source "$here/server_lib.sh"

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

openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=hiscore.veldrin.example \
  -keyout "$work/privkey.pem" -out "$work/fullchain.pem" 2>/dev/null

# The site and its snippets, moved to the test's ports and folder.
for file in veldrin-scores.nginx veldrin-scores-site.conf veldrin-scores-proxy.conf; do
  sed -e "s|/etc/nginx/snippets/|$work/|g" \
      -e "s|/etc/letsencrypt/live/hiscore.veldrin.example/|$work/|g" \
      -e "s|/var/log/nginx/|$work/|g" \
      -e "s|listen 80;|listen 127.0.0.1:$http_port;|" \
      -e "s|listen 443 ssl http2;|listen 127.0.0.1:$https_port ssl http2;|" \
      -e '/listen \[::\]/d' \
      -e "s|127.0.0.1:8113|127.0.0.1:${ports[0]}|" \
      -e "s|127.0.0.1:8114|127.0.0.1:$dead_port|" \
      -e "s|127.0.0.1:8115|127.0.0.1:${ports[1]}|" \
      "$deploy/$file" >"$work/$file"
done
cat >"$work/nginx.conf" <<CONF
pid $work/nginx.pid;
error_log $work/error.log;
events {}
http {
  include /etc/nginx/mime.types;
  client_body_temp_path $work/body;
  proxy_temp_path $work/proxy;
  access_log $work/other.access.log;
  include $work/veldrin-scores.nginx;
}
CONF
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

# No e-mail address (b@x.org, sent as b%40x.org) in the access log.
grep -q score2003 "$work/veldrin-scores.access.log" || fail "nothing logged"
! grep -q -i -E 'x\.org|%40|email=' "$work/veldrin-scores.access.log" ||
  fail "the access log holds e-mail addresses"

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
echo "PASS: unit verified; nginx site proxies, limits ($limited of 41 refused), redirects and" \
  "answers 503 with no process"
psql -q -c "DROP DATABASE $database WITH (FORCE)" postgres
