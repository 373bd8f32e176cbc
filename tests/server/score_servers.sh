# Sourced by the tests and benchmarks that drive real veldrin-scores processes
# over loopback: signed submission addresses and servers on free ports.

# The path and query of a valid submission for request number N: player bN,
# a score and rand derived from N, the check value the game would compute.
signed_path() {
  local n=$1 player="b$1" score=$((100 + $1 % 900)) rand=$(($1 * 7919 % 1073741823))
  local check
  check=$(printf '113%s%s73815290b7%s' "$player" "$score" "$rand" | md5sum | cut -c1-32)
  printf '/score2003.php?gid=113&player=%s&score=%s&email=b%%40x.org&rand=%s&check=%s\n' \
    "$player" "$score" "$rand" "$check"
}

# start_server BINARY LOG ARGS...: starts BINARY on a free loopback port with
# ARGS, waits until its table page answers, and sets SERVER_PORT and
# SERVER_PID. A port taken in between is tried again with another.
start_server() {
  local binary=$1 log=$2 attempt tries
  shift 2
  for attempt in $(seq 1 20); do
    SERVER_PORT=$((20000 + RANDOM % 40000))
    "$binary" --listen "127.0.0.1:$SERVER_PORT" "$@" 2>>"$log" &
    SERVER_PID=$!
    for tries in $(seq 1 100); do
      curl -s -o /dev/null --max-time 2 "http://127.0.0.1:$SERVER_PORT/hiscore2003.php" && return 0
      kill -0 "$SERVER_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
  done
  echo "could not start $binary; its log:" >&2
  cat "$log" >&2
  return 1
}
