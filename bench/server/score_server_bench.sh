#!/usr/bin/env bash
# veldrin-scores under load, each figure as a ratio to a reference measured in
# the same run on the same machine:
#  - the table page (500 rows stored, page 1) against nginx serving a saved
#    copy of that very page;
#  - new submissions (each request a new signed score, committed before the
#    answer) against raw SQLite inserts into the same schema with the same
#    durability, one after the other from one thread (wrk's 16 connections
#    queue for the server's one database connection, so its p99 includes
#    that wait).
# Requests per second and 99th-percentile latency with wrk, loopback only.
# With OTHER_SERVER, another veldrin-scores binary (one built from an earlier
# commit, say) is measured beside it in the same run, on the same work.
#
# usage: score_server_bench.sh BUILD_DIR [SECONDS] [OTHER_SERVER]
set -euo pipefail
build=$1
source "$(dirname "$0")/../../scripts/lib/bounded-wait.sh"
seconds=${2:-10}
other=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
server="$build/run/veldrin-scores"
signed="$build/bench/server/signed_submissions"
inserts="$build/bench/server/sqlite_insert_bench"
work=$(mktemp -d)
server_pid="" nginx_pid="" other_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  [ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null
  # shellcheck disable=SC2046
  wait_all_bounded 10 "bench child" $(jobs -p) 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

threads=2 connections=16
export BENCH_THREADS=$threads
source "$here/../../tests/server/server_lib.sh"
load() { # URL [paths file]: prints "rps p99_ms non_2xx count"
  BENCH_PATHS=${2:-} wrk -t$threads -c$connections -d"${seconds}s" -s "$here/report.lua" "$1" |
    awk '/^RESULT/ { print $2, $3, $4, $5 }'
}

# serve NAME BINARY: starts the binary on a new SQLite table holding the same
# 500 scores; sets PID and BASE.
serve() {
  local port
  port=$(test_port)
  "$2" --listen "127.0.0.1:$port" --db "$work/$1.sqlite" --rate-limit 0 2>"$work/$1.log" &
  PID=$!
  BASE="http://127.0.0.1:$port"
  for _ in $(seq 1 50); do curl -s -o /dev/null "$BASE/hiscore2003.php" && break; sleep 0.1; done
  head -n 500 "$work/paths.txt" | while read -r path; do curl -s -o /dev/null "$BASE$path"; done
}
"$signed" 0 200000 >"$work/paths.txt"
tail -n +501 "$work/paths.txt" >"$work/new_paths.txt"
serve scores "$server"
server_pid=$PID base=$BASE
if [ -n "$other" ]; then
  serve other "$other"
  other_pid=$PID other_base=$BASE
fi

# nginx with the saved page, logging each request to a file as the server does.
mkdir -p "$work/www" "$work/nginx"
curl -s "$base/hiscore2003.php" >"$work/www/hiscore2003.php"
nginx_port=$(test_port)
cat >"$work/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log $work/nginx/access.log;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
    default_type "text/html; charset=utf-8";
  }
}
CONF
nginx -c "$work/nginx.conf" &
nginx_pid=$!
for _ in $(seq 1 50); do curl -s -o /dev/null "http://127.0.0.1:$nginx_port/hiscore2003.php" && break; sleep 0.1; done
cmp -s <(curl -s "http://127.0.0.1:$nginx_port/hiscore2003.php") "$work/www/hiscore2003.php" ||
  { echo "nginx does not serve the saved page" >&2; exit 1; }

read -r table_rps table_p99 table_bad _ < <(load "$base/hiscore2003.php")
read -r nginx_rps nginx_p99 nginx_bad _ < <(load "http://127.0.0.1:$nginx_port/hiscore2003.php")
[ -n "$other" ] && read -r other_table_rps other_table_p99 other_table_bad _ < <(load "$other_base/hiscore2003.php")
# The disk is shared with whatever else runs: the reference is measured just
# before and just after the server, and the ratio taken against their mean.
raw() { "$inserts" "$work/raw$1.sqlite" "$seconds" | awk '/^RESULT/ { print $2, $3, $4, $5 }'; }
read -r before_rps before_p99 before_bad _ < <(raw 1)
read -r submit_rps submit_p99 submit_bad submit_count < <(load "$base" "$work/new_paths.txt")
[ -n "$other" ] && read -r other_submit_rps other_submit_p99 other_submit_bad _ < <(load "$other_base" "$work/new_paths.txt")
read -r after_rps after_p99 after_bad _ < <(raw 2)
mean() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (a + b) / 2 }'; }
sqlite_rps=$(mean "$before_rps" "$after_rps")
sqlite_p99=$(mean "$before_p99" "$after_p99")
sqlite_bad=$((before_bad + after_bad))

stored=$(curl -s "$base/hiscore2003.php" | sed -n 's/.*<p class="lead">\([0-9]*\) scores.*/\1/p')
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }'; }
printf '%-28s %12s %12s %8s\n' "" "requests/s" "p99 ms" "non-2xx"
printf '%-28s %12s %12s %8s\n' "table page (server)" "$table_rps" "$table_p99" "$table_bad"
printf '%-28s %12s %12s %8s\n' "table page (nginx, saved)" "$nginx_rps" "$nginx_p99" "$nginx_bad"
printf '%-28s %12s %12s %8s\n' "new submissions (server)" "$submit_rps" "$submit_p99" "$submit_bad"
printf '%-28s %12s %12s %8s\n' "raw SQLite inserts, before" "$before_rps" "$before_p99" "$before_bad"
printf '%-28s %12s %12s %8s\n' "raw SQLite inserts, after" "$after_rps" "$after_p99" "$after_bad"
if [ -n "$other" ]; then
  printf '%-28s %12s %12s %8s\n' "table page (other server)" "$other_table_rps" "$other_table_p99" "$other_table_bad"
  printf '%-28s %12s %12s %8s\n' "new submissions (other)" "$other_submit_rps" "$other_submit_p99" "$other_submit_bad"
fi
echo "table page: server/nginx requests per second $(ratio "$table_rps" "$nginx_rps"), p99 latency $(ratio "$table_p99" "$nginx_p99")"
echo "submissions: server/raw SQLite per second $(ratio "$submit_rps" "$sqlite_rps"), p99 latency $(ratio "$submit_p99" "$sqlite_p99")"
if [ -n "$other" ]; then
  echo "table page: server/other server requests per second $(ratio "$table_rps" "$other_table_rps"), p99 latency $(ratio "$table_p99" "$other_table_p99")"
  echo "submissions: server/other server per second $(ratio "$submit_rps" "$other_submit_rps"), p99 latency $(ratio "$submit_p99" "$other_submit_p99")"
fi
echo "submissions sent $submit_count, rows stored $stored (500 before the run)"
