#!/usr/bin/env bash
# CPU the game takes while nothing moves: idle in the main menu, idle on a
# board, and minimised; and the frames per second while the pointer moves over
# the board. CPU is the game's process tree (the process with all its threads,
# and any children) and the X server, in per cent of one core over SECONDS.
# Starts its own Xvfb at 1280 x 1024 x 24 (software rendering) with the silent
# sound driver.
#
# Side by side in one run: the game of RUN_DIR as it is ("quiet"), the same game
# drawing a frame on every turn of its loop (VELDRIN_CONTINUOUS_FRAMES, the loop
# without the rule of app/FrameNeed.h), and each further RUN_DIR given (another
# build, e.g. before a change).
#
# usage: menu_idle_cpu.sh RUN_DIR [SECONDS [OTHER_RUN_DIR...]]   (extra environment
# is passed on, e.g. VELDRIN_NO_FRAME_PACING=1 for the unpaced loop)
set -eu
run_dir=$(cd "$1" && pwd)
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
source "$scripts/lib/xvfb.sh"
source "$scripts/lib/game-folder.sh"
source "$scripts/lib/bounded-wait.sh"
start_xvfb
here=$(mktemp -d)
game_pid=""
trap 'kill -9 $game_pid 2>/dev/null; kill "$XVFB_PID" 2>/dev/null; rm -rf "$here"' EXIT
cd "$here"
game_folder "$run_dir"
export VELDRIN_AUDIO=nosound VELDRIN_FRAME_REPORT=1
hz=$(getconf CLK_TCK)

# Clock ticks of user and system time of a process and all its descendants.
tree_ticks() {
  local pid=$1 total child
  total=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
    total=$((total + $(tree_ticks "$child")))
  done
  echo "$total"
}
frames() { grep -c '^frame ' stderr.txt || true; }
# Per cent of a core the game and the X server take over SECONDS: "GAME X".
cpu_share() {
  local g0 x0 g1 x1
  g0=$(tree_ticks "$game_pid"); x0=$(tree_ticks "$XVFB_PID")
  sleep "$seconds"
  g1=$(tree_ticks "$game_pid"); x1=$(tree_ticks "$XVFB_PID")
  awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%.1f %.1f", 100 * g / hz / s, 100 * x / hz / s }'
}
# Frames per second while the pointer moves over the board, about 100 moves a
# second for 3 s: "FRAMES/MOVES", both a second (a loaded machine sends fewer
# moves and draws fewer frames).
moving_fps() {
  local moves=() i before started
  for i in $(seq 0 299); do moves+=(mousemove $((400 + i * 2)) $((400 + (i % 50) * 4)) sleep 0.01); done
  before=$(frames); started=$(date +%s%N)
  xdotool "${moves[@]}"
  awk -v f=$(($(frames) - before)) -v ns=$(($(date +%s%N) - started)) \
    'BEGIN { printf "%.0f/%.0f", f / (ns / 1e9), 300 / (ns / 1e9) }'
}

# measure LABEL RUN_DIR [ENVIRONMENT...]: one line of the table.
measure() {
  local label=$1 dir=$2 menu board minimised moving window
  shift 2
  : >stderr.txt
  xdotool mousemove 5 5 # on no menu item, so Enter takes the first: a new game
  env "$@" "$dir/game" 2>stderr.txt &
  game_pid=$!
  sleep 3 # start-up and the first frames
  menu=$(cpu_share)
  xdotool keydown Return sleep 0.1 keyup Return sleep 0.5 mousemove 640 512
  sleep 2 # the board is up and anything that moves after the start has stopped
  board=$(cpu_share)
  window=$(xdotool search --name '^MyGL window$' | head -1)
  xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN
  sleep 0.5
  minimised=$(cpu_share)
  xprop -id "$window" -remove _NET_WM_STATE
  sleep 0.5
  moving=$(moving_fps)
  kill -TERM "$game_pid"
  wait_bounded "$game_pid" 10 "the game" >/dev/null || true
  game_pid=""
  read -r mg mx <<<"$menu"
  read -r bg bx <<<"$board"
  read -r ng nx <<<"$minimised"
  printf "%-22s %9s %9s %9s %9s %9s %9s %9s\n" "$label" "$mg" "$mx" "$bg" "$bx" "$ng" "$nx" "$moving"
}

echo "per cent of a core over $seconds s each; frames/moves a second while the pointer moves"
printf "%-22s %9s %9s %9s %9s %9s %9s %9s\n" "" "menu" "(X)" "board" "(X)" "minimised" "(X)" "moving"
measure "quiet" "$run_dir"
measure "every turn a frame" "$run_dir" VELDRIN_CONTINUOUS_FRAMES=1
for other in "$@"; do
  measure "$(basename "$other")" "$(cd "$other" && pwd)"
done
