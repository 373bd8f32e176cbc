#!/usr/bin/env bash
# The skip-track key on the real programs: N makes `game` load the next
# playlist entry at once, while `game-noskip` keeps playing its module. The
# second entry names a file that does not exist, so the attempt to load it is
# visible in the program's file opens without listening to the output.
set -u
run_dir=$1
source "$(dirname "$0")/../game/game_session.sh"
enter_scratch_game_folder "$run_dir"
# Two entries, the second one missing.
printf 'RESOLUTION: 1280 1024 24\nMUSIC VOLUME: 32\nSFX VOLUME: 32\nBACKGROUND: 2\nPLAYLIST: 2\nsound\\lotus.mod\nsound\\absent.mod\n' > config.cfg
export VELDRIN_AUDIO=nosound
failures=0

# Runs program $1 under strace, presses N once the menu is up, and prints how
# often it tried to open the absent module.
opens_after_skip() {
  : >stderr.txt
  strace -f -qq -e trace=openat -o trace.txt "$run_dir/$1" 2>stderr.txt &
  local tracer=$! tries
  game_pid=""
  for tries in $(seq 1 50); do
    game_pid=$(pgrep -P "$tracer" | head -n 1)
    [ -n "$game_pid" ] && break
    sleep 0.1
  done
  # The first frames load the menus and start the music; the key is held
  # until frames have read it, and the frames after it had it handled.
  frames_reach 3 && press n
  kill -TERM "$game_pid"; wait "$tracer"
  grep -c 'absent\.mod' trace.txt
}

count=$(opens_after_skip game)
[ "$count" -ge 1 ] || { echo "FAIL: N in game did not move on to the next entry"; failures=$((failures + 1)); }
count=$(opens_after_skip game-noskip)
[ "$count" = 0 ] || { echo "FAIL: N in game-noskip moved on ($count opens)"; failures=$((failures + 1)); }

echo "$failures failures"
[ "$failures" = 0 ]
