#!/usr/bin/env bash
# The setup program driven with xdotool on the test X server, then the game
# started from the config.cfg it wrote.
# Usage: setup_end_to_end.sh SETUP_PROGRAM RUN_FOLDER
# Exit 77 (skipped) without a display or xdotool.
set -uo pipefail
setup_program=$1
run_folder=$2

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "needs an X display and xdotool (scripts/test.sh starts Xvfb)"
  exit 77
fi

work=$(mktemp -d /tmp/veldrin-setup-e2e-XXXXXX)
failures=0
cleanup() {
  [ -n "${child:-}" ] && kill "$child" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=SCRIPTDIR/../x_windows.sh
source "$(dirname "$0")/../x_windows.sh"

source "$(dirname "$0")/../../scripts/lib/bounded-wait.sh"

# Waits up to 10 s for process $1 to end; sets $rc to its exit code.
wait_exit() {
  wait_bounded "$1" 10 "setup"; rc=$?
  [ "$rc" != 124 ] || { rc=timeout; return 1; }
}

# Starts setup in folder $1, sends the xdotool key strokes in $2 and waits for
# it to end; $rc holds the exit code, $1/stderr.txt its standard error.
run_setup() {
  local folder=$1 keys=$2 window
  (cd "$folder" && exec "$setup_program" 2>stderr.txt) &
  child=$!
  if ! window=$(wait_window '^VELDRIN setup$'); then
    fail "no setup window in $folder: $(cat "$folder/stderr.txt")"; kill "$child"; wait_bounded "$child" 10 "setup"; child=; rc=none; return
  fi
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  # shellcheck disable=SC2086
  xdotool key --delay 80 $keys
  wait_exit "$child"
  child=
}

make_folder() {
  mkdir -p "$work/$1/sound"
  : >"$work/$1/sound/a.mod"
  : >"$work/$1/sound/B.MOD"
  : >"$work/$1/sound/notes.txt"
  echo "$work/$1"
}

expected_header="RESOLUTION: 1280 1024 24
MUSIC VOLUME: 32
SFX VOLUME: 128
BACKGROUND: 0"

# What the dialog shows at start, saved.
expected_at_start="$expected_header
PLAYLIST: 2
sound\\a.mod
sound\\B.MOD"

# Enter saves what the dialog shows at start. The dialog's result 1008 reaches
# the shell modulo 256, as 240.
folder=$(make_folder enter)
run_setup "$folder" "Return"
[ "$rc" = 240 ] || fail "Enter: exit code $rc, expected 240 (1008)"
expected=$expected_at_start
[ "$(cat "$folder/config.cfg" 2>/dev/null)" = "$expected" ] ||
  fail "Enter: config.cfg is $(cat "$folder/config.cfg" 2>/dev/null)"

# Escape leaves without writing.
folder=$(make_folder escape)
run_setup "$folder" "Escape"
[ "$rc" = 2 ] || fail "Escape: exit code $rc, expected 2"
[ ! -e "$folder/config.cfg" ] || fail "Escape wrote config.cfg"

# A press on the empty part of the mode list, below its one line, keeps that
# line selected: Enter then saves it. The point is given in dialog units (the
# list spans 7..138 x 7..132 of the 240 x 266 client area) and scaled by the
# window's size; a press and a drag inside the empty part are both tried.
folder=$(make_folder empty-part)
(cd "$folder" && exec "$setup_program" 2>stderr.txt) &
child=$!
if window=$(wait_window '^VELDRIN setup$'); then
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  at_x=$((72 * WIDTH / 240))
  at_y=$((110 * HEIGHT / 266))
  xdotool mousemove --sync --window "$window" "$at_x" "$at_y" click 1
  sleep 0.2
  xdotool mousemove --window "$window" "$at_x" "$at_y" mousedown 1 \
    mousemove --window "$window" "$at_x" $((at_y - 20 * HEIGHT / 266)) mouseup 1
  sleep 0.2
  xdotool key Return
  wait_exit "$child"
else
  rc=none
  kill "$child"
  wait_bounded "$child" 10 "setup"
fi
child=
[ "$rc" = 240 ] || fail "empty part: exit code $rc, expected 240 (1008)"
[ "$(cat "$folder/config.cfg" 2>/dev/null)" = "$expected_at_start" ] ||
  fail "empty part: config.cfg is $(cat "$folder/config.cfg" 2>/dev/null)"

# ">>" on a module already in the playlist: Tab from SAVE through EXIT, the
# mode list, SHOW and the two volume fields to the music list; Down twice
# selects B.MOD; Tab twice reaches ">>", Space presses it; back on the
# playlist, Enter saves.
folder=$(make_folder add-again)
run_setup "$folder" "Tab Tab Tab Tab Tab Tab Down Down Tab Tab space shift+Tab Return"
[ "$rc" = 240 ] || fail "add again: exit code $rc, expected 240 (1008)"
expected="$expected_header
PLAYLIST: 3
sound\\a.mod
sound\\B.MOD
sound\\B.MOD"
[ "$(cat "$folder/config.cfg" 2>/dev/null)" = "$expected" ] ||
  fail "add again: config.cfg is $(cat "$folder/config.cfg" 2>/dev/null)"

# A config.cfg that cannot be created (a folder in its place stops even root):
# the ERROR box, then exit code 1.
folder=$(make_folder read-only)
mkdir "$folder/config.cfg"
(cd "$folder" && exec "$setup_program" 2>stderr.txt) &
child=$!
if window=$(wait_window '^VELDRIN setup$'); then
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key Return
  if box=$(wait_window '^ERROR$'); then
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
  else
    fail "read-only: no ERROR box"
  fi
fi
wait_exit "$child"
child=
[ "$rc" = 1 ] || fail "read-only: exit code $rc, expected 1"
grep -q "^ERROR: Nepodarilo se vytvorit soubor konfigurace\.$" "$folder/stderr.txt" ||
  fail "read-only: stderr was $(cat "$folder/stderr.txt")"

# The game starts from the file setup wrote in a copy of the run folder.
game_folder="$work/game"
mkdir -p "$game_folder"
for entry in "$run_folder"/*; do
  [ "$(basename "$entry")" = config.cfg ] || ln -s "$entry" "$game_folder/"
done
if [ ! -x "$game_folder/game" ]; then
  fail "no game program in $run_folder"
else
  run_setup "$game_folder" "Return"
  [ "$rc" = 240 ] || fail "game folder: setup exit code $rc"
  head -n 1 "$game_folder/config.cfg" | grep -q "^RESOLUTION: 1280 1024 24$" ||
    fail "game folder: config.cfg starts $(head -n 1 "$game_folder/config.cfg")"
  # The game's own switch to full screen now and then fails on a loaded X
  # server ("Failed to set fullscreen mode"); such a start is tried again, and
  # said so, rather than counted against the configuration.
  started=no
  for attempt in 1 2 3; do
    (cd "$game_folder" && VELDRIN_AUDIO=nosound LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" \
      exec ./game 2>game-stderr.txt) &
    child=$!
    if wait_window '^MyGL window$' >/dev/null; then
      started=yes
      kill -TERM "$child"
      wait_exit "$child"
      [ "$rc" = 0 ] || fail "game: exit code $rc after SIGTERM, expected 0"
      break
    fi
    kill "$child" 2>/dev/null
    wait_bounded "$child" 10 "the game"
    grep -q "Failed to set fullscreen mode" "$game_folder/game-stderr.txt" || break
    echo "note: game start $attempt failed: $(cat "$game_folder/game-stderr.txt")"
  done
  [ "$started" = yes ] || fail "game: no window; stderr: $(cat "$game_folder/game-stderr.txt")"
  child=
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all end-to-end checks passed"
