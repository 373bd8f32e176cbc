# Sourced by the end-to-end scripts that play the real game: starting and
# ending it, and a player's key presses and pointer moves. Needs run_dir, here
# (the game's working folder), game_pid (empty at first) and fail.

start_game() { # $1: disk writer output
  VELDRIN_AUDIO="wav:file=$here/$1" "$run_dir/game" 2>>stderr.txt &
  game_pid=$!
  local tries
  for tries in $(seq 1 100); do
    xwininfo -name "MyGL window" >/dev/null 2>&1 && { sleep 2; return 0; }
    sleep 0.1
  done
  fail "the game window did not open"
  return 1
}
# Ends with the game's exit code; 124 when it had to be stopped.
wait_game() {
  local tries
  for tries in $(seq 1 150); do
    kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; local code=$?; game_pid=""; return $code; }
    sleep 0.1
  done
  kill -9 "$game_pid"; wait "$game_pid"; game_pid=""
  return 124
}
# The game reads keys once a frame: a press held for a moment, as a finger does.
press() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep 0.3; }
point() { xdotool mousemove $1; sleep 0.4; }
# The high-score dialog captioned with the table page at BASE (the server's
# address): its window id once it shows, focused; nothing after 30 s without.
find_highscore_dialog() {
  local caption="^${1//./\\.}/hiscore2003\\.php\$" dialog
  dialog=$(timeout 30 xdotool search --sync --onlyvisible --name "$caption" 2>/dev/null | head -1)
  [ -n "$dialog" ] && { xdotool windowfocus --sync "$dialog"; sleep 0.3; }
  echo "$dialog"
}
# Types NAME and E-MAIL into the focused dialog and presses OK. Tab order: OK,
# Cancel, name, e-mail; Enter in a field presses OK.
fill_highscore_dialog() {
  xdotool key Tab Tab; xdotool type --delay 20 "$1"
  xdotool key Tab; xdotool type --delay 20 "$2"
  xdotool key Return
}
# Answers the high-score dialog that quitting shows with NAME and E-MAIL
# (keeping a picture of it at PICTURE when one is named) and waits for the game
# to end, leaving its exit code in GAME_EXIT. Returns 1 when no dialog came.
answer_highscore_dialog() { # NAME EMAIL [PICTURE]
  local dialog
  dialog=$(find_highscore_dialog "$VELDRIN_SCORE_SERVER")
  if [ -n "$dialog" ]; then
    [ -n "${3:-}" ] && import -window "$dialog" "$3"
    fill_highscore_dialog "$1" "$2"
  fi
  wait_game; GAME_EXIT=$?
  [ -n "$dialog" ]
}
