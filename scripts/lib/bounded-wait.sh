# shellcheck shell=bash
# Sourced by the test and bench scripts: waiting on a child process with a
# limit, so that a child that does not end makes the script fail with a
# message instead of hanging until an outer timeout kills everything.

# wait_bounded PID SECONDS [WHAT]: waits up to SECONDS for the child PID to
# end and returns its exit code. A child still running then is killed (-9),
# "WHAT still ran after SECONDS s; killed" goes to standard error, and the
# result is 124.
wait_bounded() {
  local pid=$1 seconds=$2 what=${3:-process $1} tries
  for tries in $(seq 1 $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    sleep 0.1
  done
  echo "$what still ran after $seconds s; killed" >&2
  kill_tree "$pid"
  wait "$pid" 2>/dev/null
  return 124
}

# kill_tree PID: kills PID and every process it started (-9), children first.
# A program stopped alone can leave a child of its own behind: the game's
# message box, for one, is a forked process that keeps its window up on the
# display the next test uses.
kill_tree() {
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill -9 "$1" 2>/dev/null
}

# wait_all_bounded SECONDS WHAT PID...: wait_bounded for each child in turn,
# all within SECONDS in all; 0 when every one ended with 0, else the last
# nonzero code.
wait_all_bounded() {
  local seconds=$1 what=$2 deadline=$((SECONDS + $1)) pid code result=0 left
  shift 2
  for pid in "$@"; do
    left=$((deadline - SECONDS))
    [ "$left" -ge 1 ] || left=1
    wait_bounded "$pid" "$left" "$what $pid"
    code=$?
    [ "$code" = 0 ] || result=$code
  done
  return "$result"
}
