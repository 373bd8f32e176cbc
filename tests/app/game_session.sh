# Sourced by the end-to-end scripts that play the real game: starting and
# ending it, and a player's key presses and pointer moves. Needs run_dir, here
# (the game's working folder), game_pid (empty at first) and fail.
#
# The game reports every frame it shows on standard error (stderr.txt), and
# "idle" when it has drawn all it was asked to and waits, so the steps wait for
# frames, not for a fixed time: on a loaded machine a frame may come late, and
# a picture taken too early shows the screen before the input. The game draws
# only when something can have changed, so a step marks the report before it
# sends input (`mark`) and then waits for a frame after the mark and for the
# game to be idle again (`settle`).
#
# Every start of a program that draws puts $VELDRIN_DRAWING_PRELOAD into its
# LD_PRELOAD: the sanitizer build's tests name the GL driver there, which the
# leak check needs loaded in such a program, and only in it (tests/CMakeLists.txt).
export VELDRIN_FRAME_REPORT=1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/game-folder.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/bounded-wait.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../x_windows.sh"

# enter_scratch_game_folder RUN_DIR: a new scratch folder, filled as the game
# expects it (game_folder), becomes the current one and `here`; on exit a game
# still running is killed and the folder removed.
enter_scratch_game_folder() {
  here=$(mktemp -d)
  game_pid=""
  trap '[ -n "$game_pid" ] && kill_tree "$game_pid"; rm -rf "$here"' EXIT
  cd "$here"
  game_folder "$1"
}

# The number of frames the game has shown since stderr.txt was last emptied.
frames_shown() {
  local count
  count=$(grep -c '^frame ' stderr.txt 2>/dev/null)
  echo "${count:-0}"
}
# frames_reach N: waits until the game has shown N frames in all. Returns 1
# when it ends first, or after 20 s without them.
frames_reach() {
  local tries
  for tries in $(seq 1 200); do
    [ "$(frames_shown)" -ge "$1" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# mark: remembers how far the report has come, before input is sent.
mark() { marked=$( (wc -l <stderr.txt) 2>/dev/null || echo 0); }
marked=0
# What the report says after the mark: "FRAMES LAST", the number of frames and
# the first word of the newest frame or idle line.
since_mark() {
  tail -n "+$((marked + 1))" stderr.txt 2>/dev/null |
    awk '$1 == "frame" {n++; last = $1} $1 == "idle" {last = $1} END {print n + 0, last}'
}
# waits_for CONDITION: until the report after the mark satisfies it (an awk
# condition on n frames and the last word), at most 20 s; 1 when the game ends
# first or the time runs out, which is said (and game_stalled set when not one
# frame came, for a long script to stop at), since the steps that only wait go
# on regardless and a later check then fails for it. A frame and the idle line
# after it come within some 30 ms of the input, so the report is read that often.
game_stalled=""
waits_for() {
  local n last end=$((SECONDS + 20))
  while [ "$SECONDS" -le "$end" ]; do
    read -r n last < <(since_mark)
    awk -v n="$n" -v last="${last:-none}" "BEGIN { exit !($1) }" && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.03
  done
  echo "note: after 20 s the game's report still shows $n frames since the input, last '${last:-nothing}' ($1)" >&2
  [ "$n" = 0 ] && game_stalled=yes # not a frame in 20 s: gone, or behind a dialog
  return 1
}
# drawn: a frame came after the mark (what the input did is on the screen,
# maybe still moving).
drawn() { waits_for 'n >= 1'; }
# settle: a frame came after the mark and the game is idle again: two frames
# read the input sent, and everything it set moving has come to rest.
settle() { waits_for 'n >= 1 && last == "idle"'; }
# quiet: the game is idle, whatever came before.
quiet() {
  local marked=0
  waits_for 'last == "idle"'
}

start_game() { # $1: disk writer output
  mark
  VELDRIN_AUDIO="wav:file=$here/$1" LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" \
    "$run_dir/game" 2>>stderr.txt &
  game_pid=$!
  # Its first frames: the main menu is up and reads input.
  settle && return 0
  fail "the game showed no main menu"
  return 1
}
# Ends with the game's exit code; 124 when it had to be stopped after 15 s.
wait_game() {
  wait_bounded "$game_pid" 15 "the game"
  local code=$?
  game_pid=""
  return $code
}
# The game reads keys once a frame: a press held until frames have seen it, as
# a finger holds it, and then the frames that show what it did.
press() { mark; xdotool keydown "$1"; settle; mark; xdotool keyup "$1"; settle; }
# A tap, press and release together: the game holds a released key back for
# the frame after it, and a tap never lasts long enough to repeat.
tap() { mark; xdotool key "$1"; settle; }
# A press that ends the game's loop (a quit that shows the high-score dialog,
# or ends it): no frame comes after it to wait for.
press_to_leave() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep 0.3; }
# A pointer already where it is sent moves nothing and gives no frame.
point() {
  local x y
  eval "$(xdotool getmouselocation --shell)"
  x=$X y=$Y
  [ "$x $y" = "$1" ] && { quiet; return; }
  mark; xdotool mousemove $1; settle
}
click() { mark; xdotool click 1; settle; }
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
    [ -n "${3:-}" ] && screenshot "$3" "$dialog"
    fill_highscore_dialog "$1" "$2"
  fi
  wait_game; GAME_EXIT=$?
  [ -n "$dialog" ]
}
