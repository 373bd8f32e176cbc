#!/usr/bin/env bash
# A minimised window on the real game: no frames are drawn and the process
# waits instead of spinning a core; restored, the frames come back. The window
# is marked hidden the way a window manager minimises it (_NET_WM_STATE), as
# the test X server runs none.
#
# usage: minimised_end_to_end.sh RUN_DIR
set -u
run_dir=$1
tests=$(cd "$(dirname "$0")/.." && pwd)
source "$tests/app/game_session.sh"
enter_scratch_game_folder "$run_dir"
export VELDRIN_AUDIO=nosound
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Processor time of the game in clock ticks (user and system).
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
ticks_per_second=$(getconf CLK_TCK)
# measure SECONDS: prints "FRAMES TICKS" for that span.
measure() {
  local frames ticks_before
  frames=$(frames_shown); ticks_before=$(ticks)
  sleep "$1"
  echo "$(($(frames_shown) - frames)) $(($(ticks) - ticks_before))"
}

LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" "$run_dir/game" 2>stderr.txt &
game_pid=$!
settle || { fail "the game showed no main menu"; exit 1; }
window=$(xdotool search --name '^MyGL window$' | head -1)

xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN
sleep 0.5
read -r frames used < <(measure 3)
echo "minimised: $frames frames, $used ticks of processor time in 3 s ($ticks_per_second a second)"
[ "$frames" = 0 ] || fail "$frames frames drawn while minimised"
# A spinning loop would use all 3 s; waiting uses next to nothing.
[ "$used" -lt $((ticks_per_second / 2)) ] || fail "$used ticks used while minimised"

mark
xprop -id "$window" -remove _NET_WM_STATE
settle || fail "no frames after the window was restored"

xdotool key Escape
wait_game; code=$?
[ "$code" = 0 ] || fail "Esc in the main menu: exit code $code"
echo "$failures failures"
[ "$failures" = 0 ]
