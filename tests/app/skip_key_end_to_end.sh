#!/usr/bin/env bash
# The skip-track key on the real programs: N makes `game` load the next
# playlist entry at once, while `game-noskip` keeps playing its module. The
# second entry names a file that does not exist, so the attempt to load it is
# visible in the program's file opens without listening to the output.
set -u
run_dir=$1
source "$(dirname "$0")/game_session.sh"
enter_scratch_game_folder "$run_dir"
# Two entries, the second one missing.
printf 'RESOLUTION: 1280 1024 24\nMUSIC VOLUME: 32\nSFX VOLUME: 32\nBACKGROUND: 2\nPLAYLIST: 2\nsound\\lotus.mod\nsound\\absent.mod\n' > config.cfg
export VELDRIN_AUDIO=nosound
failures=0

# Runs program $1 under strace, presses N once the menu is up, and prints how
# often it tried to open the absent module. strace may start short-lived
# children of its own, so the game is not looked for among them: a shell
# traced in its place writes its own pid and then becomes the game (exec).
# strace leads a process group of its own, so that whatever is left of it (a
# message box the game forked) is stopped with it; and nothing of it holds the
# output this function prints.
opens_after_skip() {
  : >stderr.txt
  rm -f game.pid
  setsid strace -f -qq -e trace=openat -o trace.txt \
    sh -c 'echo $$ > game.pid && LD_PRELOAD="$1" exec "$0"' "$run_dir/$1" "${VELDRIN_DRAWING_PRELOAD:-}" \
    >/dev/null 2>stderr.txt &
  local tracer=$! tries
  game_pid=""
  for tries in $(seq 1 100); do
    [ -s game.pid ] && { game_pid=$(cat game.pid); break; }
    kill -0 "$tracer" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$game_pid" ]; then
    echo "FAIL: $1 did not start under strace" >&2
    kill -9 -- -"$tracer" 2>/dev/null
    wait_bounded "$tracer" 5 "strace"
    echo none
    return
  fi
  # The first frames load the menus and start the music; the key is held
  # until frames have read it, and the frames after it had it handled.
  marked=0
  settle && press n
  kill -TERM "$game_pid"
  wait_bounded "$tracer" 10 "strace of $1"
  kill -9 -- -"$tracer" 2>/dev/null
  game_pid=""
  grep -c 'absent\.mod' trace.txt
}

count=$(opens_after_skip game)
[ "$count" -ge 1 ] || { echo "FAIL: N in game did not move on to the next entry"; failures=$((failures + 1)); }
count=$(opens_after_skip game-noskip)
[ "$count" = 0 ] || { echo "FAIL: N in game-noskip moved on ($count opens)"; failures=$((failures + 1)); }

echo "$failures failures"
[ "$failures" = 0 ]
