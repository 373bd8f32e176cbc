#!/usr/bin/env bash
# The real veldrin-scores over loopback, driven with curl: one table of cases.
# The database comes from outside, so the same table runs on every back end:
# VELDRIN_SCORES_TEST_DB is the --db argument (a fresh, empty database);
# unset, a new SQLite file in a scratch folder. Each case talks from its own
# client address (127.0.0.N), so the rate limit of one never touches another.
#
# usage: server_over_http.sh VELDRIN_SCORES_BINARY
set -u
SERVER=$1
source "$(dirname "$0")/server_lib.sh"
enter_scratch_work
DB=${VELDRIN_SCORES_TEST_DB:-$WORK/scores.sqlite}
# A unique tag per run keeps names apart on a database shared between runs.
RUN=R$((RANDOM % 9000 + 1000))

# Case 1 talks from 127.0.0.11, case 2 from 127.0.0.12, ...
client=""
get() { curl -s --interface "$client" "$@"; }
code() { curl -s -o /dev/null -w '%{http_code}' --interface "$client" "$@"; }

case_accept() {
  local body
  body=$(get "$BASE/score2003.php?$(signed_query "${RUN}Ann" 1200 ann@example.org 4242)")
  grep -q 'SCORE ACCEPTED' <<<"$body"; expect $? "an accepted score has no accepted page"
  grep -q 'rank [0-9]' <<<"$body"; expect $? "the accepted page shows no rank"
  grep -q 'href="/hiscore2003.php?page=[0-9]*"' <<<"$body"; expect $? "no link to the table"
  [ "$(code "$BASE/score2003.php?$(signed_query "${RUN}Bob" 1 @ 0)")" = 200 ]
  expect $? "a lone @ and the smallest score and rand were refused"
  table_rows | grep -q " ${RUN}Ann 1200\$"; expect $? "the accepted score is not on the table"
  local head
  head=$(curl -s -I --interface "$client" "$BASE/hiscore2003.php")
  grep -q '^HTTP/1.1 200' <<<"$head"; expect $? "HEAD of the table: $head"
  grep -qi '^content-type: text/html' <<<"$head"; expect $? "HEAD has no content type"
  [ -z "$(curl -s --head --interface "$client" "$BASE/score2003.php?$(signed_query "${RUN}Ann" 1200 ann@example.org 4242)" | grep -v '^[A-Za-z-]*:\|^HTTP\|^\s*$')" ]
  expect $? "HEAD of a submission sent a body"
}

case_replay() {
  local url="$BASE/score2003.php?$(signed_query "${RUN}Cy" 777 cy@example.org 99)" first second
  first=$(get "$url"); second=$(get "$url")
  [ "$first" = "$second" ]; expect $? "a reload answered another page"
  [ "$(table_rows | grep -c " ${RUN}Cy 777\$")" = 1 ]; expect $? "a reload stored the score twice"
}

case_head_stores_nothing() {
  local query head
  query=$(signed_query "${RUN}Hed" 4321 h@i 5)
  head=$(curl -s -I --interface "$client" "$BASE/score2003.php?$query")
  grep -q '^HTTP/1.1 200' <<<"$head"; expect $? "HEAD of a new submission: $head"
  ! table_rows | grep -q " ${RUN}Hed "; expect $? "HEAD of a submission stored it"
  [ "$(code -I "$BASE/score2003.php?${query/score=4321/score=4322}")" = 400 ]
  expect $? "HEAD of a wrongly signed submission is not 400"
  [ "$(code "$BASE/score2003.php?$query")" = 200 ] && [ "$(table_rows | grep -c " ${RUN}Hed 4321\$")" = 1 ]
  expect $? "GET after HEAD did not store the score once"
}

# Three requests in one write on one connection: answered in order, the HEAD
# without a body, and the connection closed after the one that asks for it.
case_pipelined() {
  local answers statuses
  exec 3<>"/dev/tcp/127.0.0.1/${BASE##*:}"
  printf '%s\r\nHost: x\r\n\r\n' 'GET /nothing HTTP/1.1' 'HEAD /hiscore2003.php HTTP/1.1' >&3
  printf 'GET /hiscore2003.php?page=zero HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n' >&3
  answers=$(timeout 10 cat <&3); local ended=$?
  exec 3<&-
  statuses=$(grep -a '^HTTP/1.1' <<<"$answers" | cut -d' ' -f2 | tr '\n' ' ')
  [ "$statuses" = "404 200 400 " ]; expect $? "pipelined requests answered: $statuses"
  [ "$(grep -ac '<!DOCTYPE html>' <<<"$answers")" = 2 ]; expect $? "the HEAD in the pipeline sent a body"
  [ "$ended" = 0 ]; expect $? "the connection stayed open after Connection: close"
  # Keep-alive: curl sends both requests over its first connection.
  [ "$(curl -s -o /dev/null -o /dev/null -w '%{num_connects}' --interface "$client" "$BASE/hiscore2003.php" "$BASE/hiscore2003.php")" = 10 ]
  expect $? "two requests with keep-alive took two connections"
}

case_refusals() {
  local good_check long19 long20 email59 email60
  good_check=$(check_of "${RUN}Dee" 500 7)
  long19=$(printf 'a%.0s' $(seq 19)); long20=$(printf 'a%.0s' $(seq 20))
  email59="$(printf 'x%.0s' $(seq 57))@y"; email60="x$email59"
  # query | the field the page must name
  local refusals=(
    "$(signed_query "$long20" 500 d@e 7)|player"
    "$(signed_query 'Dee%20Dee' 500 d@e 7)|player"
    "$(signed_query "${RUN}Dee" 500 "$email60" 7)|email"
    "$(signed_query "${RUN}Dee" 500 d@e@f 7)|email"
    "$(signed_query "${RUN}Dee" 0 d@e 7)|score"
    "$(signed_query "${RUN}Dee" 2147483648 d@e 7)|score"
    "$(signed_query "${RUN}Dee" 500 d@e 1073709057)|rand"
    "gid=113&player=${RUN}Dee&score=500&email=d@e&rand=7&check=${good_check^^}|check"
    "gid=113&player=${RUN}Dee&score=500&email=d@e&rand=7&check=${good_check:0:31}|check"
    "gid=113&player=${RUN}Dee&score=501&email=d@e&rand=7&check=$good_check|check"
    "gid=114&player=${RUN}Dee&score=500&email=d@e&rand=7&check=$good_check|gid"
    "player=${RUN}Dee&score=500&email=d@e&rand=7&check=$good_check|gid"
    "gid=113&player=${RUN}Dee&player=${RUN}Dee&score=500&email=d@e&rand=7&check=$good_check|player"
    "gid=113&player=${RUN}Dee&score=500&email=d@e&rand=7&check=$good_check&x=1|x"
    "|gid"
  )
  local entry query field body status
  for entry in "${refusals[@]}"; do
    query=${entry%|*}; field=${entry##*|}
    body=$(curl -s -w '\n%{http_code}' --interface "$client" "$BASE/score2003.php?$query")
    status=${body##*$'\n'}
    [ "$status" = 400 ]; expect $? "status $status for $query"
    grep -q "Wrong field: <b>$field</b>" <<<"$body"; expect $? "the page for $query does not name $field"
  done
  # Both boundaries that pass.
  [ "$(code "$BASE/score2003.php?$(signed_query "$long19" 2147483647 "$email59" 1073709056)")" = 200 ]
  expect $? "19 characters, 59 characters and the largest score and rand were refused"
  ! table_rows | grep -q "${RUN}Dee"; expect $? "a refused score reached the table"
  # A key is shown back escaped.
  body=$(get "$BASE/score2003.php?gid=113&%3Cscript%3E=1")
  ! grep -q '<script>' <<<"$body"; expect $? "a key was shown back unescaped"
}

case_rate_limit() {
  # 30 a minute refill one every 2 s: under load the first 429 may come a
  # little after the 31st request, never before it.
  local i status started=$SECONDS limited=0
  for i in $(seq 1 60); do
    status=$(code -D "$WORK/rate.headers" "$BASE/score2003.php?$(signed_query "${RUN}Rate" "$i" r@s 1)")
    [ "$status" = 429 ] && { limited=$i; break; }
    [ "$status" = 200 ] || break
  done
  local allowed=$((30 + (SECONDS - started) / 2 + 1))
  [ "$limited" -gt 30 ] && [ "$limited" -le "$allowed" ]
  expect $? "the first 429 came at submission $limited (status $status), expected 31 to $allowed"
  grep -qi '^retry-after: [1-9]' "$WORK/rate.headers"; expect $? "429 without Retry-After"
  [ "$(code "$BASE/hiscore2003.php")" = 200 ]; expect $? "the table is rate-limited too"
  client=127.0.0.99
  [ "$(code "$BASE/score2003.php?$(signed_query "${RUN}Rate" 100 r@s 1)")" = 200 ]
  expect $? "another address was limited"
}

case_methods_and_caps() {
  local long headers=() i
  [ "$(code "$BASE/")" = 404 ]; expect $? "/ is not 404"
  [ "$(code "$BASE/hiscore2003.php/x")" = 404 ]; expect $? "a longer path is not 404"
  for method in POST PUT DELETE PATCH OPTIONS; do
    [ "$(code -X "$method" "$BASE/hiscore2003.php")" = 405 ]; expect $? "$method is not 405"
  done
  curl -s -D - -o /dev/null -X POST --interface "$client" "$BASE/score2003.php" | grep -qi '^allow: GET, HEAD'
  expect $? "405 without Allow"
  [ "$(code -X GET --data-binary 'x=1' "$BASE/hiscore2003.php")" = 413 ]; expect $? "a body was taken"
  long=$(printf 'a%.0s' $(seq 3000))
  [ "$(code "$BASE/hiscore2003.php?page=1&x=$long")" = 414 ]; expect $? "a 3000-byte address is not 414"
  for i in $(seq 1 20); do headers+=(-H "X-Filler-$i: $(printf 'b%.0s' $(seq 500))"); done
  [ "$(code "${headers[@]}" "$BASE/hiscore2003.php")" = 431 ]; expect $? "10 KB of headers is not 431"
  # Past what the HTTP layer reads at all, and what is not HTTP: refused by
  # the layer itself, and logged with the client address.
  [ "$(code -H "X-Filler: $(printf 'c%.0s' $(seq 40000))" "$BASE/hiscore2003.php")" = 431 ]
  expect $? "40 KB of headers is not 431"
  grep -Eq "^[0-9-]+T[0-9:]+Z ${client//./\\.} - - 431 -\$" "$WORK/server.log"
  expect $? "the layer's 431 was not logged with the client address"
  [ "$(printf 'NOT HTTP\r\n\r\n' | curl -s --interface "$client" telnet://127.0.0.1:${BASE##*:} --max-time 5 | head -c 12)" = "HTTP/1.1 400" ]
  expect $? "a line that is not HTTP is not answered 400"
  [ "$(code "$BASE/hiscore2003.php")" = 200 ]; expect $? "the server stopped answering"
}

case_table_order_and_paging() {
  local i rows first second
  # Above every other score of the run, so they lead the table.
  # From many addresses, each within its rate limit.
  for i in $(seq 1 55); do
    client=127.0.1.$i
    code "$BASE/score2003.php?$(signed_query "${RUN}P$i" $((2000000000 + i * 10)) p@q "$i")" >/dev/null
  done
  # An equal score sent later ranks after the first one.
  code "$BASE/score2003.php?$(signed_query "${RUN}Twin" 2000000550 t@u 1)" >/dev/null
  rows=$(table_rows)
  mine=$(grep " ${RUN}\(P[0-9]*\|Twin\) " <<<"$rows")
  first=$(sed -n 1p <<<"$mine"); second=$(sed -n 2p <<<"$mine")
  [ "${first#* }" = "${RUN}P55 2000000550" ]; expect $? "the best of the case: $first"
  [ "${second#* }" = "${RUN}Twin 2000000550" ]; expect $? "the equal later score: $second"
  [ "${second%% *}" = $((${first%% *} + 1)) ]; expect $? "the equal scores are not neighbours"
  [ "$(sed -n '$p' <<<"$mine" | cut -d' ' -f2-)" = "${RUN}P1 2000000010" ]
  expect $? "the worst of the case: $(sed -n '$p' <<<"$mine")"
  [ "$(wc -l <<<"$mine")" = 56 ]; expect $? "$(wc -l <<<"$mine") of 56 scores on the table"
  [ "$(curl -s --interface "$client" "$BASE/hiscore2003.php" | grep -c '<td class="rank">')" = 50 ]
  expect $? "the first page does not hold 50 rows"
  curl -s --interface "$client" "$BASE/hiscore2003.php?page=2" | grep -q '<td class="rank">51</td>'
  expect $? "page 2 does not start at rank 51"
  awk 'NR > 1 && $3 > prev { bad = 1 } { prev = $3 } END { exit bad }' <<<"$rows"
  expect $? "the table is not best first"
  [ "$(code "$BASE/hiscore2003.php?page=zero")" = 400 ]; expect $? "page=zero is not 400"
}

case_slow_client() {
  # Half a request line, then silence: the server hangs up after its timeout.
  local started=$SECONDS
  exec 3<>"/dev/tcp/127.0.0.1/${BASE##*:}"
  printf 'GET /hiscore2003.php HTTP/1.1\r\nHost: x' >&3
  timeout 15 cat <&3 >/dev/null
  exec 3<&-
  [ $((SECONDS - started)) -lt 12 ]; expect $? "a silent client was held $((SECONDS - started)) s"
}

# A client that closes its connection after its answer has ended the
# exchange: one line for the request, none for a refused one. The second
# request's line shows that the server has read past the first close.
case_close_after_answer() {
  local tries
  get -o /dev/null "$BASE/hiscore2003.php"
  get -o /dev/null "$BASE/hiscore2003.php"
  for tries in $(seq 1 50); do
    [ "$(grep -c " ${client//./\\.} GET /hiscore2003\.php 200 " "$WORK/server.log")" -ge 2 ] && break
    sleep 0.1
  done
  ! grep -Eq " ${client//./\\.} - - 400 -\$" "$WORK/server.log"
  expect $? "a client's close after its answer was logged as a bad request"
}

case_no_email_anywhere() {
  local pages
  pages=$(table_rows)
  ! grep -q 'example.org\|@' <<<"$pages"; expect $? "an e-mail address is on the table"
  ! grep -q 'example.org\|@\|email=' "$WORK/server.log"; expect $? "an e-mail address was logged"
  grep -Eq '^[0-9-]+T[0-9:]+Z 127\.0\.0\.[0-9]+ GET /score2003\.php 200 [0-9.]+ms$' "$WORK/server.log"
  expect $? "no log line of the form time client method path status duration"
}

# A burst of submissions from four clients, SIGTERM in the middle of it:
# every score answered with 200 is on the table after a restart.
case_sigterm_during_burst() {
  local main_pid=$SERVER_PID main_base=$BASE worker acked workers=()
  start_server "$WORK/burst.log" --db "$DB" || { fail "the burst server did not start"; return; }
  for worker in 1 2 3 4; do
    (
      local i=0 status
      while [ $i -lt 400 ]; do
        i=$((i + 1))
        # Each request from its own address, below the rate limit.
        status=$(curl -s -o /dev/null -w '%{http_code}' --max-time 10 \
          --interface "127.0.$((worker + 1)).$((i % 250 + 1))" \
          "$BASE/score2003.php?$(signed_query "${RUN}W${worker}n$i" $((1000 + i)) w@x "$worker")")
        echo "${RUN}W${worker}n$i $status"
        [ "$status" = 000 ] && break
      done
    ) >"$WORK/burst.$worker" &
    workers+=($!)
  done
  sleep 1.5
  stop_server; local code=$?
  wait_all_bounded 60 "burst worker" "${workers[@]}"
  [ "$code" = 0 ]; expect $? "SIGTERM during a burst: exit code $code"
  acked=$(cat "$WORK"/burst.* | awk '$2 == 200 { print $1 }' | sort)
  [ -n "$acked" ]; expect $? "no submission was acknowledged before SIGTERM"
  grep -q '^stopped$' "$WORK/burst.log"; expect $? "the burst server did not close cleanly"
  SERVER_PID=$main_pid; BASE=$main_base
  local stored missing
  stored=$(table_rows | awk '{ print $2 }' | grep "^${RUN}W" | sort)
  missing=$(comm -23 <(echo "$acked") <(echo "$stored") | wc -l)
  [ "$missing" = 0 ]; expect $? "$missing of $(wc -l <<<"$acked") acknowledged scores are missing"
  echo "  burst: $(wc -l <<<"$acked") acknowledged, $(wc -l <<<"$stored") stored"
}

case_idle_exit() {
  local main_pid=$SERVER_PID main_base=$BASE asked idle code
  start_server "$WORK/idle.log" --db "$DB" --idle-exit 2 || { fail "no idle server"; return; }
  sleep 1
  [ "$(status "$BASE/hiscore2003.php")" = 200 ]; expect $? "the idle server did not answer"
  asked=$(date +%s%N)
  wait_bounded "$SERVER_PID" 30 "the idle server"; code=$?
  idle=$((($(date +%s%N) - asked) / 1000000))
  [ "$code" = 0 ]; expect $? "idle exit code $code"
  [ "$idle" -ge 1900 ] && [ "$idle" -le 6000 ]; expect $? "the server ended $idle ms after the last request, not about 2 s"
  grep -q 'stopping after 2 s without a request' "$WORK/idle.log"; expect $? "no idle message"
  SERVER_PID=$main_pid; BASE=$main_base
}

# Starts that must fail with exit code 1 and a message, touching nothing.
case_refused_starts() {
  local garbage="$WORK/garbage.sqlite" port=${BASE##*:}
  head -c 10000 /dev/urandom >"$garbage"; cp "$garbage" "$WORK/garbage.before"
  # arguments | a part of the message
  local starts=(
    "--db $garbage|not a score database"
    "--db $WORK/no-such-folder/s.sqlite|cannot be opened"
    "--listen 127.0.0.1:$port --db $WORK/other.sqlite|cannot listen on 127.0.0.1:$port"
    "--listen nonsense|bad value 'nonsense' for --listen"
    "--frobnicate|unknown option '--frobnicate'"
    "--idle-exit|--idle-exit needs a value"
  )
  local entry args message output code
  for entry in "${starts[@]}"; do
    args=${entry%|*}; message=${entry##*|}
    # shellcheck disable=SC2086
    output=$(timeout 10 "$SERVER" $args 2>&1); code=$?
    [ "$code" = 1 ]; expect $? "'$args': exit code $code"
    grep -qF -e "$message" <<<"$output"; expect $? "'$args' said: $output"
  done
  cmp -s "$garbage" "$WORK/garbage.before"; expect $? "the garbage file was changed"
  ! ls "$WORK"/garbage.sqlite-* >/dev/null 2>&1; expect $? "files were made beside the garbage"
  output=$("$SERVER" --help); code=$?
  [ "$code" = 0 ] && grep -q -- '--listen HOST:PORT' <<<"$output"; expect $? "--help: $code"
}

cases=(accept replay refusals rate_limit methods_and_caps table_order_and_paging slow_client
  no_email_anywhere close_after_answer sigterm_during_burst idle_exit refused_starts head_stores_nothing pipelined)

# A PostgreSQL database gets its schema from --migrate; an SQLite file is made
# at the server's first start.
case $DB in
  postgres*) "$SERVER" --migrate --db "$DB" >/dev/null || { echo "FAIL: --migrate"; exit 1; } ;;
esac
start_server "$WORK/server.log" --db "$DB" || { echo "FAIL: the server did not start"; exit 1; }
n=11
for name in "${cases[@]}"; do
  client=127.0.0.$n
  before=$failures
  "case_$name"
  [ "$failures" = "$before" ] && echo "ok: $name" || echo "failed: $name"
  n=$((n + 1))
done
stop_server; code=$?
[ "$code" = 0 ]; expect $? "SIGTERM: exit code $code"
grep -q '^stopped$' "$WORK/server.log"; expect $? "no 'stopped' line after SIGTERM"
SERVER_PID=""

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
