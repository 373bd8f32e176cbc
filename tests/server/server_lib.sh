# Sourced by the score server's shell tests: starting the real veldrin-scores
# on a free loopback port, signing requests as the game does, and counting
# failures. Needs: SERVER (the binary).

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/bounded-wait.sh"

failures=0
passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }
# check CONDITION_EXIT_CODE MESSAGE: counts a pass or a failure.
expect() { if [ "$1" -eq 0 ]; then pass; else fail "$2"; fi; }

# The check value the game computes: MD5 of "113" + player + score + salt + rand.
# (md5sum's first word taken by the shell: one program fewer a request.)
check_of() {
  local sum
  sum=$(printf '%s' "113$1$2""73815290b7$3" | md5sum)
  echo "${sum%% *}"
}
# The query the game sends for player score email rand.
signed_query() {
  printf 'gid=113&player=%s&score=%s&email=%s&rand=%s&check=%s' "$1" "$2" "$3" "$4" \
    "$(check_of "$1" "$2" "$4")"
}

# The path and query of a valid submission for request number N: player bN,
# a score and rand derived from N. Equal numbers, equal requests.
signed_path() {
  local score=$((100 + $1 % 900)) rand=$(($1 * 7919 % 1073741823))
  printf '/score2003.php?%s\n' "$(signed_query "b$1" "$score" b%40x.org "$rand")"
}

# enter_scratch_work: WORK, a new scratch folder, removed on exit together
# with the server that start_server started last, when it still runs.
enter_scratch_work() {
  WORK=$(mktemp -d)
  SERVER_PID=""
  trap '[ -n "$SERVER_PID" ] && kill -9 "$SERVER_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
}

# enter_servers_work: for a test that runs several servers, `work`, a new
# scratch folder, and `server_pids`, the servers to kill; on exit every one of
# them still running is killed and the folder removed.
enter_servers_work() {
  work=$(mktemp -d)
  server_pids=()
  trap stop_servers_and_clean EXIT
}
stop_servers_and_clean() {
  local pid
  for pid in "${server_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

# A random loopback port for a test's server: below 32768, where the kernel's
# range for the local ports of outgoing connections begins, so that no client
# connection of a test running beside it can be holding the port.
test_port() { echo $((10000 + RANDOM % 22768)); }

# start_server LOG [OPTIONS...]: starts the server on a free port of 127.0.0.1;
# sets SERVER_PID, SERVER_PORT and BASE. Returns 1 when it did not start.
start_server() {
  local log=$1 tries port
  shift
  for tries in 1 2 3 4 5 6 7 8; do
    port=$(test_port)
    : >"$log"
    "$SERVER" --listen "127.0.0.1:$port" "$@" 2>"$log" &
    SERVER_PID=$!
    local waited
    for waited in $(seq 1 400); do
      grep -q '^listening on' "$log" && { SERVER_PORT=$port BASE="http://127.0.0.1:$port"; return 0; }
      kill -0 "$SERVER_PID" 2>/dev/null || break
      sleep 0.05
    done
    # Not listening after 20 s: stopped, so that nothing waits on it forever.
    kill -0 "$SERVER_PID" 2>/dev/null && { kill -9 "$SERVER_PID"; echo "no answer in 20 s" >>"$log"; }
    # Its exit code is in the log; a caller under set -e goes on to the retry.
    wait "$SERVER_PID" 2>/dev/null || true
    grep -q 'cannot listen' "$log" || { cat "$log" >&2; return 1; }
  done
  return 1
}

# stop_server: SIGTERM, then the exit code (124 when it had to be killed).
stop_server() {
  kill -TERM "$SERVER_PID" 2>/dev/null
  wait_bounded "$SERVER_PID" 10 "the server"
}

# status URL [CURL OPTIONS...]: the HTTP status code of a GET.
status() { curl -s -o /dev/null -w '%{http_code}' "$@"; }

# Every row of the table as "rank player score", walking the pages.
table_rows() {
  local page=1 body
  while :; do
    body=$(curl -s "$BASE/hiscore2003.php?page=$page")
    grep -q '<td class="rank">' <<<"$body" || break
    sed -n 's|.*<td class="rank">\([0-9]*\)</td><td class="player">\([^<]*\)</td><td class="score">\([0-9]*\)</td>.*|\1 \2 \3|p' <<<"$body"
    page=$((page + 1))
  done
}
