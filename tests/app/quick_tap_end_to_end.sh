#!/usr/bin/env bash
# Quick key taps on the real game: xdotool's `key` sends the press and the
# release together, so both usually arrive between two frames. Enter in the
# main menu must start a game and Esc during the game must return to the menu,
# every time. The game's frame report (VELDRIN_FRAME_REPORT) tells which state
# each frame ran in. Paced and unpaced frames both, since pacing leaves more
# time between frames for a tap to fall into.
#
# usage: quick_tap_end_to_end.sh RUN_DIR
set -u
run_dir=$1
source "$(dirname "$0")/game_session.sh"
enter_scratch_game_folder "$run_dir"
export VELDRIN_AUDIO=nosound VELDRIN_FRAME_REPORT=1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

in_menu=1
playing=3
# The state of the newest reported frame.
state() { awk '$1 == "frame" {s = $2} END {print s}' stderr.txt; }
# Waits up to 3 s for frames in state $1.
reaches() {
  local tries
  for tries in $(seq 1 30); do
    [ "$(state)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

taps=6
for pacing in paced unpaced; do
  : > stderr.txt
  if [ "$pacing" = unpaced ]; then export VELDRIN_NO_FRAME_PACING=1; fi
  xdotool mousemove 5 5 # on no menu item: Enter takes the first, a new game
  LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" "$run_dir/game" 2>stderr.txt &
  game_pid=$!
  reaches $in_menu || { fail "$pacing: no main menu"; continue; }
  sleep 0.5
  started=0 ended=0
  for i in $(seq 1 $taps); do
    xdotool key Return
    reaches $playing && started=$((started + 1)) || continue
    sleep 0.3
    xdotool key Escape
    reaches $in_menu && ended=$((ended + 1)) || break
    sleep 0.3
  done
  echo "$pacing: Enter started $started of $taps games, Esc ended $ended"
  [ "$started" = $taps ] || fail "$pacing: Enter tapped in the main menu started $started of $taps games"
  [ "$ended" = $taps ] || fail "$pacing: Esc tapped during a game returned to the menu $ended times"
  # A tap of Esc in the main menu quits.
  xdotool key Escape
  wait_game || fail "$pacing: Esc tapped in the main menu did not quit"
done
[ "$failures" = 0 ] && echo "quick taps: all passed"
exit $((failures > 0))
