#!/usr/bin/env bash
# The real veldrin-scores against clients that hold connections open and send
# their request heads a byte every 200 ms, 200 from one address and 200 from
# many: a fresh client is still answered at once, every trickled head is cut
# at its deadline with a logged 408, connections over the per-address cap are
# refused with a logged 503, a server with every place taken makes room for a
# fresh client, and SIGTERM ends the server within 5 s, exit 0.
#
# usage: slow_clients.sh VELDRIN_SCORES_BINARY SLOW_CLIENTS_BINARY
set -u
SERVER=$1
SLOW=$2
source "$(dirname "$0")/server_lib.sh"
enter_scratch_work

# The answer to a fresh client must come within this many milliseconds while
# the slow ones hold their connections; the best of five tries counts, so that
# a moment without the shared CPU does not decide it.
fresh_bound_ms=100
# Longer than the server's 5 s head deadline with room to spare: a server
# without a deadline for the whole head would still hold them at the end.
trickle_seconds=12

# fresh_ms: the quickest of five table pages fetched from an address of its
# own, in whole milliseconds; 999999 when any of them was not answered 200.
fresh_ms() {
  local best=999999 i answer
  for i in 1 2 3 4 5; do
    answer=$(curl -s -o /dev/null --max-time 2 --interface 127.0.0.250 \
      -w '%{http_code} %{time_total}' "$BASE/hiscore2003.php")
    [ "${answer% *}" = 200 ] || { echo 999999; return; }
    best=$(awk -v t="${answer#* }" -v b="$best" 'BEGIN { ms = int(t * 1000 + 0.5); print (ms < b ? ms : b) }')
  done
  echo "$best"
}

# trickle NAME COUNT SOURCE: starts the slow clients in the background and
# waits until all their connections are open; their report goes to
# $WORK/NAME.out.
trickle() {
  "$SLOW" "$SERVER_PORT" "$2" "$3" "$trickle_seconds" 200 >"$WORK/$1.out" &
  TRICKLE_PID=$!
  local waited
  for waited in $(seq 1 400); do
    grep -qs '^ready' "$WORK/$1.out" && return 0
    sleep 0.05
  done
  fail "$1: the slow clients did not open their connections"
  return 1
}

# field NAME KEY: a figure of the slow clients' report.
field() { awk -v key="$2" '{ for (i = 1; i < NF; i++) if ($i == key) print $(i + 1) }' "$WORK/$1.out"; }

# check_fresh NAME: a fresh client is answered within the bound.
check_fresh() {
  local ms
  ms=$(fresh_ms)
  echo "  $1: fresh client answered in $ms ms (best of 5)"
  [ "$ms" -le "$fresh_bound_ms" ]; expect $? "$1: a fresh client waited $ms ms"
  kill -0 "$TRICKLE_PID" 2>/dev/null; expect $? "$1: the slow clients had ended before the fresh one was answered"
}

# check_all_ended NAME: the server ended every connection before the clients
# stopped sending.
check_all_ended() {
  wait "$TRICKLE_PID"
  echo "  $1: $(tail -n 1 "$WORK/$1.out")"
  [ "$(field "$1" opened)" = "$2" ]; expect $? "$1: $(field "$1" opened) of $2 connections opened"
  [ "$(field "$1" open_at_end)" = 0 ]; expect $? "$1: the server still held $(field "$1" open_at_end) trickling connections"
  [ "$(field "$1" closed)" = "$2" ]; expect $? "$1: $(field "$1" closed) of $2 connections ended by the server"
}

case_one_address() {
  trickle one 200 127.0.0.2 || return
  check_fresh one
  check_all_ended one 200
  # 32 a client address by default: the rest refused at once.
  local timed_out refused
  timed_out=$(field one timed_out) refused=$(field one refused)
  [ "$timed_out" -ge 1 ] && [ "$timed_out" -le 32 ]; expect $? "one: $timed_out heads timed out, expected 1 to 32"
  [ "$refused" -ge 1 ]; expect $? "one: no connection was refused"
  grep -Eq '^[0-9-]+T[0-9:]+Z 127\.0\.0\.2 - - 503 -$' "$WORK/server.log"
  expect $? "no log line of a refused connection with its client address"
  grep -Eq '^[0-9-]+T[0-9:]+Z 127\.0\.0\.2 - - 408 -$' "$WORK/server.log"
  expect $? "no log line of a late head with its client address"
}

case_many_addresses() {
  trickle many 200 many || return
  check_fresh many
  check_all_ended many 200
  [ "$(field many timed_out)" = 200 ]; expect $? "many: $(field many timed_out) of 200 heads answered 408"
  [ "$(grep -Ec ' 127\.1\.0\.[0-9]+ - - 408 -$' "$WORK/server.log")" = 200 ]
  expect $? "many: not every late head was logged with its client address"
}

# Every place of a server with room for 50 connections taken by trickling
# clients: the one that has waited longest makes room for the fresh client.
case_full_server() {
  local main_pid=$SERVER_PID main_port=$SERVER_PORT main_base=$BASE
  start_server "$WORK/full.log" --db "$WORK/full.sqlite" --max-connections 50 ||
    { fail "the server with 50 places did not start"; return; }
  trickle full 200 many || return
  check_fresh full
  check_all_ended full 200
  grep -Eq '^[0-9-]+T[0-9:]+Z 127\.1\.0\.[0-9]+ - - 503 -$' "$WORK/full.log"
  expect $? "full: no connection that made room was logged with its client address"
  stop_server; expect $? "full: the server did not stop cleanly"
  SERVER_PID=$main_pid SERVER_PORT=$main_port BASE=$main_base
}

case_sigterm_while_trickling() {
  trickle sigterm 200 many || return
  local asked ended code
  asked=$(date +%s%N)
  stop_server; code=$?
  ended=$((($(date +%s%N) - asked) / 1000000))
  echo "  sigterm: the server ended $ended ms after SIGTERM"
  [ "$code" = 0 ]; expect $? "SIGTERM with trickling clients: exit code $code"
  [ "$ended" -lt 5000 ]; expect $? "SIGTERM with trickling clients took $ended ms"
  grep -q '^stopped$' "$WORK/server.log"; expect $? "no 'stopped' line after SIGTERM"
  kill "$TRICKLE_PID" 2>/dev/null; wait "$TRICKLE_PID" 2>/dev/null
  SERVER_PID=""
}

start_server "$WORK/server.log" --db "$WORK/scores.sqlite" || { echo "FAIL: the server did not start"; exit 1; }
for name in one_address many_addresses full_server sigterm_while_trickling; do
  before=$failures
  "case_$name"
  [ "$failures" = "$before" ] && echo "ok: $name" || echo "failed: $name"
done
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
