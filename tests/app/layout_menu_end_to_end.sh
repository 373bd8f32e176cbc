#!/usr/bin/env bash
# The list of layouts and the options menu's LAYOUT item under the test X
# server. A missing or malformed mahjong/layouts.txt stops the game with the
# construct message and exit code 1. Then, as a player uses the menu:
# Right steps through every layout of mahjong/layouts.txt, each value showing
# another name, then wraps round to the first; stepped back to the last one, a
# new game deals exactly the tiles of that layout's file (read from the game's
# deal report). Screenshots land in VELDRIN_SCREENSHOT_DIR when it is set.
#
# usage: layout_menu_end_to_end.sh RUN_DIR
set -u
run_dir=$1
source "$(dirname "$0")/game_session.sh"
source "$(dirname "$0")/game_pictures.sh"
begin_pictured_test "$run_dir"
# The anchored cells of a layout file as "layer,row,column", in the deal
# report's order (layer, then row 0 up, then column).
layout_cells() {
  awk '{ for (i = 1; i <= NF; i++) v[n++] = $i }
       END { for (l = 0; l < 5; l++) for (r = 0; r < 8; r++) for (c = 0; c < 15; c++)
               if (v[l * 120 + (7 - r) * 15 + c] != 0) print l "," r "," c }' "$1"
}

layouts=$(grep -v '^[[:space:]]*\(#\|$\)' mahjong/layouts.txt | wc -l)
last_file=$(grep -v '^[[:space:]]*\(#\|$\)' mahjong/layouts.txt | tail -1 | awk '{print $1}')
[ "$layouts" -ge 24 ] || fail "only $layouts layouts listed"

# The LAYOUT value, right of its label (options.mnu: the item at 0.14, 0.235,
# the value 0.33 of the width further), up to the panel's right edge.
value_box="600 190 360 60"
new_game_item="481 451"

# A missing or malformed list of layouts: the construct message, exit code 1,
# before any menu. The folder's mahjong holds the real files but the list.
rm mahjong && mkdir mahjong
for item in "$run_dir"/mahjong/*; do ln -s "$item" mahjong/; done
rm mahjong/layouts.txt
refused_list() { # $1: what the list is, $2: the text expected after the caption
  local box code tries
  : > stderr.txt
  VELDRIN_AUDIO=nosound LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" "$run_dir/game" 2>>stderr.txt &
  game_pid=$!
  # The message reaches standard error just before its box shows.
  for tries in $(seq 1 1200); do
    grep -q '^MAHJONG CONSTRUCT: ' stderr.txt && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  box=""
  for tries in $(seq 1 600); do
    box=$(xwininfo -root -tree 2>/dev/null |
      awk 'index($0, "\"MAHJONG CONSTRUCT\":") {print $1; exit}')
    [ -n "$box" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$box" ] || fail "$1: no MAHJONG CONSTRUCT box"
  [ -n "$box" ] && { sleep 0.5; xdotool key --window "$box" Return; }
  wait_game; code=$?
  [ "$code" = 1 ] || fail "$1: exit code $code, expected 1"
  grep -q "^MAHJONG CONSTRUCT: $2" stderr.txt || fail "$1: no construct message on stderr"
  grep -q '^frame 1 ' stderr.txt && fail "$1: the main menu was shown"
}
refused_list "no list" "Nepodarilo se otevrit soubor\."
printf 'classic.tab "CLASSIC" MEDIUM RANDOM\ncube.tab CUBE MEDIUM RANDOM\n' > mahjong/layouts.txt
refused_list "a name without quotes" "Nepodarilo se otevrit soubor\."
grep -q 'layouts.txt, radek 2\.' stderr.txt || fail "the message does not name line 2"
rm -r mahjong && ln -s "$run_dir/mahjong" mahjong

start_game run.wav || exit 1
point "$new_game_item"; point "5 5"   # item 0 current, the pointer on no item
tap Down
tap Return         # OPTIONS
tap Down
tap Down           # LAYOUT
shot layout_0
for i in $(seq 1 "$layouts"); do
  tap Right
  shot "layout_$i"
  if [ "$i" -lt "$layouts" ]; then
    [ "$(changed "layout_$((i - 1))" "layout_$i" $value_box)" -gt 150 ] ||
      fail "value $i shows the same as value $((i - 1))"
  fi
done
[ "$(changed layout_0 "layout_$layouts" $value_box)" -lt 50 ] ||
  fail "after $layouts steps the value did not come back to the first"
tap Left           # the last layout again
shot layout_last
[ "$(changed "layout_$((layouts - 1))" layout_last $value_box)" -lt 50 ] ||
  fail "Left from the first value did not show the last"
: > stderr.txt
tap Escape
point "$new_game_item"
tap Return
point "640 512"
shot game_on_last_layout
dealt=$(grep -m1 '^deal:' stderr.txt | tr ' ' '\n' | tail -n +2 | cut -d, -f1-3)
[ "$(echo "$dealt" | wc -l)" = 144 ] || fail "the deal did not report 144 tiles"
[ "$dealt" = "$(layout_cells "mahjong/$last_file")" ] ||
  fail "the game did not deal the tiles of $last_file"
tap Escape
xdotool key Escape
wait_game; code=$?
[ "$code" = 0 ] || fail "quitting: exit code $code, expected 0"

[ "$failures" = 0 ] && echo "layout menu end to end: $layouts layouts, game on $last_file: pass"
exit $((failures > 0))
