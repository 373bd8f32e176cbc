#!/usr/bin/env bash
# The player's help in the real game under the test X server, driven with
# xdotool: the H key's hint framed on the board, a game played by the first
# free pair until the panel says that the board cannot be cleared and then
# that no pair is left. The deal report tells where the tiles are. (The DEALS
# option's winnable deals are tested in-process.) Screenshots land
# in VELDRIN_SCREENSHOT_DIR when it is set (to look at them), else in a
# scratch folder.
#
# usage: help_end_to_end.sh RUN_DIR PAIR_PIXELS
set -u
run_dir=$1
pair_pixels=$2
source "$(dirname "$0")/game_session.sh"
source "$(dirname "$0")/game_pictures.sh"
begin_pictured_test "$run_dir"

# The frames of a hinted pair: green when taking it keeps the board clearable,
# orange for any free pair.
green="rgb(51,255,76)"
orange="rgb(255,166,0)"
# Where the notices stand: beside the heads-up panel (192 pixels wide), at its top.
notice_shown() { is "$(white_share "$1" 205 6 900 34) > 0.004"; }

# Presses H and waits for a framed pair: prints green or orange, or nothing
# when none came within 30 s. The hint shows once the solver's verdict on the
# position is in, which a busy machine can delay by seconds, and then for
# about two seconds: each look is one screen grab and one count of both
# colours, so that the looks come closer together than that.
hint_colour() {
  local picture=$1 end=$((SECONDS + 30)) counts
  press h
  while [ "$SECONDS" -le "$end" ]; do
    xwd -silent -root >"$shots/$picture.xwd"
    counts=$(convert "xwd:$shots/$picture.xwd" -format %c histogram:info:- |
      awk -v g="$green" -v o="$orange" '
        index($0, g) { green += $1 } index($0, o) { orange += $1 }
        END { printf "%d %d", green, orange }')
    read -r green_pixels orange_pixels <<< "$counts"
    if [ "$green_pixels" -gt 100 ] || [ "$orange_pixels" -gt 100 ]; then
      convert "xwd:$shots/$picture.xwd" "$shots/$picture.png"
      rm -f "$shots/$picture.xwd"
      [ "$green_pixels" -gt 100 ] && echo green || echo orange
      return
    fi
  done
  rm -f "$shots/$picture.xwd"
}

new_game_item="481 451"
start_game run.wav || exit 1
point "5 5"

# 1. A hint on a fresh random deal.
point "$new_game_item"
press Return
point "640 512"
colour=$(hint_colour hint_random_deal)
[ -n "$colour" ] || fail "H framed no pair"

# 2. Played by the first free pair: once the board cannot be cleared the panel
#    says so while pairs are still free, and then that no pair is left. A
#    game that the play clears instead is followed by another.
seen_cannot=""; seen_no_pair=""
for game in 1 2 3 4; do
  : > removed.txt
  cleared=yes
  for turn in $(seq 1 72); do
    pair=$("$pair_pixels" mahjong/classic.tab 1280 1024 stderr.txt removed.txt 2>/dev/null)
    if [ -z "$pair" ]; then
      cleared=""
      shot no_pair_left
      notice_shown no_pair_left && seen_no_pair=yes
      if [ -z "$seen_cannot" ]; then # one pair back: free pairs again, still lost?
        press b
        settle 5
        shot after_take_back
        notice_shown after_take_back && { seen_cannot=yes; cp "$shots/after_take_back.png" "$shots/cannot_be_cleared.png"; }
      fi
      break
    fi
    # A game that stopped answering (gone, or behind a dialog) would make
    # every remaining turn wait out its steps.
    [ -z "$game_stalled" ] || { fail "the game stopped drawing in game $game, turn $turn"; break 2; }
    read -r x1 y1 x2 y2 cell1 cell2 <<< "$pair"
    point "$x1 $y1"; click
    point "$x2 $y2"; click
    echo "$cell1 $cell2" >> removed.txt
    if [ -z "$seen_cannot" ] && [ "$turn" -lt 72 ]; then
      point "640 512"
      shot during_play
      notice_shown during_play && { seen_cannot=yes; cp "$shots/during_play.png" "$shots/cannot_be_cleared.png"; }
    fi
  done
  [ -n "$seen_cannot" ] && [ -n "$seen_no_pair" ] && break
  # Cleared, or stuck without the first notice seen: a new game. The last
  # pair of a cleared board brings the main menu back by itself, where Escape
  # would quit.
  [ -n "$cleared" ] || press Escape
  point "5 5"
  point "$new_game_item"
  press Return
  point "640 512"
done
[ -n "$seen_cannot" ] || fail "no notice that the board cannot be cleared"
[ -n "$seen_no_pair" ] || fail "no notice that no pair is left"

kill -TERM "$game_pid"
wait_game

echo "$failures failures"
[ "$failures" = 0 ]
