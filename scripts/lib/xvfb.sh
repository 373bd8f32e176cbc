# Sourced by the test script: starts a private Xvfb on a free display number and
# stops it when the calling shell exits, whether the tests passed or not.
#
# Xvfb picks the display itself (-displayfd) and reports it once it accepts
# connections. Choosing a number here by its lock file is not enough: a server
# of another file-system view (a chroot, a container on the same network
# namespace) holds the number's abstract socket without a lock file here, and
# the tests would then talk to that server instead.
start_xvfb() {
  local report tries number=""
  report=$(mktemp)
  # -r: no key autorepeat. The tests hold a key until the program has drawn
  # what it did; on a busy machine that can outlast the repeat delay, and a
  # repeated Esc would take the game from the board to the main menu and on
  # to quitting.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -r 3>"$report" >/dev/null 2>&1 &
  XVFB_PID=$!
  for tries in $(seq 1 100); do
    # The number is complete once its line ends.
    if [ "$(wc -l <"$report")" -ge 1 ]; then
      number=$(head -n 1 "$report")
      break
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$report"
  if [ -z "$number" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    echo "could not start Xvfb" >&2
    return 1
  fi
  export DISPLAY=":$number"
  trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
}
