#!/usr/bin/env bash
# CPU the game takes while it idles in the main menu: the game's process tree
# (the process with all its threads, and any children) and the X server, in
# per cent of one core, over SECONDS after the menu has settled. Starts its
# own Xvfb at 1280 x 1024 x 24 with the silent sound driver.
#
# usage: menu_idle_cpu.sh RUN_DIR [SECONDS]   (extra environment is passed on,
# e.g. VELDRIN_NO_FRAME_PACING=1 for the unpaced loop)
set -eu
run_dir=$(cd "$1" && pwd)
seconds=${2:-10}
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
source "$scripts/xvfb.sh"
source "$scripts/game-folder.sh"
start_xvfb
here=$(mktemp -d)
game_pid=""
trap 'kill -9 $game_pid 2>/dev/null; kill "$XVFB_PID" 2>/dev/null; rm -rf "$here"' EXIT
cd "$here"
game_folder "$run_dir"
export VELDRIN_AUDIO=nosound

# Clock ticks of user and system time of a process and all its descendants.
tree_ticks() {
  local pid=$1 total child
  total=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
    total=$((total + $(tree_ticks "$child")))
  done
  echo "$total"
}

"$run_dir/game" 2>/dev/null &
game_pid=$!
xdotool mousemove 5 5
sleep 3 # start-up and the first frames
hz=$(getconf CLK_TCK)
g0=$(tree_ticks "$game_pid"); x0=$(tree_ticks "$XVFB_PID")
sleep "$seconds"
g1=$(tree_ticks "$game_pid"); x1=$(tree_ticks "$XVFB_PID")
awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$seconds" 'BEGIN {
  printf "main menu idle over %d s: game %.0f %% of a core, X server %.0f %%\n",
         s, 100 * g / hz / s, 100 * x / hz / s }'
