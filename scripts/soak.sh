#!/usr/bin/env bash
# Soak: the sanitizer build's real game under a private Xvfb, driven for
# MINUTES (default 1) by a seeded random stream of pointer moves, clicks and the
# game's keys: the menus, the options, F1, B, S, N, Q/A, Esc, starting and
# ending games. The resident memory is sampled every few seconds. Fails on a
# sanitizer report, a crash, an exit other than the quit path, or memory that
# keeps growing (the last minute against the second; a third of the run each
# for runs shorter than three minutes).
#
# usage: soak.sh [MINUTES]   (SOAK_SEED chooses the stream, 1 unless set)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-1}
seed=${SOAK_SEED:-1}
[[ "$minutes" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [MINUTES]" >&2; exit 2; }
run_dir=$root/build-sanitize/run
[ -x "$run_dir/game" ] || { echo "no sanitizer build: run scripts/build-sanitized.sh" >&2; exit 2; }

source "$root/scripts/lib/xvfb.sh"
start_xvfb || exit 1
here=$(mktemp -d)
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  rm -rf "$here"
  kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
cd "$here"
for item in game.mnu options.mnu mahjong tex sound; do
  ln -s "$run_dir/$item" "$item"
done
printf 'RESOLUTION: 1280 1024 24\nMUSIC VOLUME: 32\nSFX VOLUME: 128\nBACKGROUND: 0\nPLAYLIST: 3\nsound\\lotus.mod\nsound\\mist.mod\nsound\\bamboo.mod\n' > config.cfg
# A stand-in browser, should a high score be sent.
mkdir bin
printf '#!/bin/sh\nexit 0\n' > bin/xdg-open
chmod +x bin/xdg-open
export PATH="$here/bin:$PATH"
export VELDRIN_SCORE_SERVER=http://scores.test
export VELDRIN_AUDIO=nosound
# A small quarantine fills within the first minute, so the memory it holds
# does not pass for growth; leaks are looked for when the game exits.
export ASAN_OPTIONS="quarantine_size_mb=16"
source "$root/scripts/lib/sanitizer-env.sh"

RANDOM=$seed
failures=0
fail() { echo "soak: FAIL: $*"; failures=$((failures + 1)); }
now() { date +%s; }

# Positions from game.mnu and options.mnu at 1280 x 1024, inside each label.
new_game_item="481 451"
options_item="481 553"
quit_item="481 655"
option_rows=(118 174 230 286 342 397) # the six toggle items, inside their shortest label
back_item="200 475"

start_game() {
  LD_PRELOAD="$sanitizer_preload" "$run_dir/game" 2>>stderr.txt &
  game_pid=$!
  started=$(now)
  local tries
  for tries in $(seq 1 300); do
    xwininfo -name "MyGL window" >/dev/null 2>&1 && { sleep 2; return 0; }
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "the game window did not open"
  return 1
}
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status" 2>/dev/null; }

# The game reads keys once a frame: a press is held for a moment.
press() { xdotool keydown "$1"; sleep "${2:-0.15}"; xdotool keyup "$1"; sleep 0.2; }
point() { xdotool mousemove $1; sleep 0.25; }
# A menu item becomes current when the pointer arrives on it; Enter or a click
# anywhere then activates it. Every activation points first, so the stream
# never activates QUIT by accident.
activate() {
  point "5 5"; point "$1"
  if ((RANDOM % 2)); then press Return; else xdotool click 1; sleep 0.3; fi
}
random_point() { point "$((RANDOM % 1280)) $((RANDOM % 1024))"; }

state=menu
steps=0 games=0 visits=0
step_menu() {
  case $((RANDOM % 8)) in
    0 | 1) random_point ;;
    2) press Up ;;
    3) press Down ;;
    4) press F1 0.6 ;;
    5) press n ;;
    6) activate "$new_game_item"; state=playing; games=$((games + 1)) ;;
    7) activate "$options_item"; state=options; visits=$((visits + 1)) ;;
  esac
}
step_options() {
  case $((RANDOM % 9)) in
    0) random_point ;;
    1) press Up ;;
    2) press Down ;;
    3) press Left ;;
    4) press Right ;;
    5 | 6) activate "$((190 + RANDOM % 60)) ${option_rows[RANDOM % 6]}" ;;
    7) activate "$back_item"; state=menu ;;
    8) press Escape; state=menu ;;
  esac
}
step_playing() {
  case $((RANDOM % 14)) in
    0 | 1 | 2) random_point ;;
    3 | 4 | 5 | 6) point "$((300 + RANDOM % 680)) $((200 + RANDOM % 620))"; xdotool click 1; sleep 0.2 ;;
    7) press q $((RANDOM % 2)).$((RANDOM % 10)) ;;
    8) press a $((RANDOM % 2)).$((RANDOM % 10)) ;;
    9) press b ;;
    10) press s ;;
    11) press n ;;
    12) press F1 0.6 ;;
    13) ((RANDOM % 3 == 0)) && { press Escape; state=menu; } ;;
  esac
}

# Leaves through the quit path from wherever the stream stands: back to the
# main menu, QUIT, and Cancel in the high-score dialog if one is offered.
quit_game() {
  [ "$state" = menu ] || press Escape
  point "5 5"; point "$quit_item"; xdotool click 1
  local dialog
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name 'hiscore2003\.php$' 2>/dev/null | head -1)
  if [ -n "$dialog" ]; then
    xdotool windowfocus --sync "$dialog" 2>/dev/null; sleep 0.3
    xdotool key Escape
  fi
  local tries
  for tries in $(seq 1 600); do
    kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; exit_code=$?; game_pid=""; return; }
    sleep 0.1
  done
  kill -9 "$game_pid"; wait "$game_pid"; game_pid=""
  exit_code=hung
}

echo "soak: $minutes minute(s), seed $seed, display $DISPLAY"
: > stderr.txt
: > memory.txt
start_game || exit 1
deadline=$(($(now) + minutes * 60))
next_sample=0
while (($(now) < deadline)); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"; exit_code=$?; game_pid=""
    fail "the game ended by itself in state $state after $(($(now) - started)) s, exit code $exit_code"
    break
  fi
  if (($(now) >= next_sample)); then
    echo "$(($(now) - started)) $(rss_kb)" >> memory.txt
    next_sample=$(($(now) + 5))
  fi
  "step_$state"
  steps=$((steps + 1))
done
echo "soak: $steps steps, $games games started, $visits visits to the options"
if [ -n "$game_pid" ]; then
  quit_game
  [ "$exit_code" = 0 ] || fail "the quit path ended with exit code $exit_code, expected 0"
fi

if grep -qE 'Sanitizer|runtime error:' stderr.txt; then
  fail "sanitizer report:"
  grep -E -A30 'ERROR: |runtime error:' stderr.txt | head -80
fi

# Memory: the median of the reference window against the final window.
length=$((minutes * 60))
window=$((minutes >= 3 ? 60 : length / 3))
reference_start=$((minutes >= 3 ? 60 : length / 3))
read -r reference final < <(awk -v from="$reference_start" -v w="$window" -v end="$length" '
  function median(list, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && list[j - 1] > list[j]; --j) {
      t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
    return n ? list[int((n + 1) / 2)] : 0
  }
  $2 == "" { next }
  $1 >= from && $1 < from + w { r[++nr] = $2 }
  $1 >= end - w { f[++nf] = $2 }
  END { printf "%d %d\n", median(r, nr), median(f, nf) }' memory.txt)
echo "soak: resident memory (median, kB): ${reference} at ${reference_start}-$((reference_start + window)) s, ${final} in the last $window s"
echo "soak: samples (seconds kB): $(tr '\n' ' ' < memory.txt)"
# Growth beyond a tenth plus 8 MB between the two windows is a leak, not noise.
if ((reference == 0 || final == 0)); then
  fail "too few memory samples"
elif ((final > reference + reference / 10 + 8192)); then
  fail "memory keeps growing: $reference kB, then $final kB"
fi
echo "soak: $failures failures"
[ "$failures" = 0 ]
