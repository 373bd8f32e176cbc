#!/usr/bin/env bash
# A picture of every layout of data/mahjong/layouts.txt as the game draws it:
# the real game under a private X server, each layout chosen in the options
# menu as a player does, a new game with the pointer a little right of and
# below the centre (so the board leans and its layers show), the screen made
# 320 pixels wide in 128 colours. Writes docs/layouts/<layout>.png.
#
# usage: tools/layouts/previews.sh RUN_DIR
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
run_dir=$(cd "${1:?usage: previews.sh RUN_DIR}" && pwd)
source "$root/scripts/lib/xvfb.sh"
start_xvfb || exit 1
export VELDRIN_AUDIO=nosound
source "$root/tests/app/game_session.sh"
fail() { echo "previews: $*" >&2; }
out=$root/docs/layouts
mkdir -p "$out"
mapfile -t files < <(grep -v '^[[:space:]]*\(#\|$\)' "$run_dir/mahjong/layouts.txt" | awk '{print $1}')

new_game_item="481 451"
options_item="481 553"
enter_scratch_game_folder "$run_dir"
start_game run.wav || exit 1
point "$new_game_item"; point "5 5"
tap Down; tap Return   # OPTIONS
tap Down; tap Down     # LAYOUT, showing the first layout
tap Escape
for i in "${!files[@]}"; do
  if [ "$i" -gt 0 ]; then
    point "$options_item"; xdotool click 1; settle
    tap Right          # the next layout; LAYOUT stays the current item
    tap Escape
  fi
  point "$new_game_item"
  tap Return
  point "660 580"
  settle 3
  screenshot screen.png
  convert screen.png -resize 320x -colors 128 "PNG8:$out/${files[$i]%.tab}.png"
  echo "previews: ${files[$i]}"
  tap Escape
done
xdotool key Escape
wait_game
