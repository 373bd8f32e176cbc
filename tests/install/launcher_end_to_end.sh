#!/usr/bin/env bash
# The installed launcher `veldrin` as a new player meets it, both packages'
# files installed (`cmake --install` of the game and server components into a
# scratch DESTDIR), under the test X server:
#   1. the launchers' options: --help, --version, anything else refused with
#      usage and status 2, before anything starts;
#   2. no sound device: the game starts silent and the reason is told once, as
#      a desktop notification or, when none can be shown, on standard error;
#      a working device (ALSA's null device) and a VELDRIN_AUDIO of the
#      player's own are left alone;
#   3. the first quit with a score: the launcher starts the local table, the
#      game window carries the desktop entry's class and an icon, and the
#      score the dialog hands to the browser is on the table page in
#      chromium. Screenshots land in VELDRIN_SCREENSHOT_DIR when it is set.
#
# usage: launcher_end_to_end.sh BUILD_DIR PAIR_PIXELS APP_ID
# Exit 77 (skipped) without a display, xdotool or chromium.
set -uo pipefail
build_dir=$1
pair_pixels=$2
app_id=$3

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null || ! command -v chromium >/dev/null; then
  echo "needs an X display, xdotool and chromium (scripts/test.sh starts Xvfb)"
  exit 77
fi

here=$(mktemp -d /tmp/veldrin-launcher-e2e-XXXXXX)
game_pid=""
stop_local_table() {
  local pid
  pid=$(cat "$here/xdg/veldrin/scores.pid" 2>/dev/null) && kill -TERM "$pid" 2>/dev/null
}
cleanup() {
  [ -n "$game_pid" ] && kill_tree "$game_pid"
  stop_local_table
  rm -rf "$here"
}
trap cleanup EXIT
source "$(dirname "$0")/../app/game_session.sh"
source "$(dirname "$0")/../server/server_lib.sh"
source "$(dirname "$0")/../x_windows.sh"
cd "$here" || exit 1

stage=$here/stage
for component in game server; do
  DESTDIR=$stage cmake --install "$build_dir" --prefix /usr --component $component \
    >"$here/install.log" 2>&1 || { cat "$here/install.log"; echo "FAIL: cmake --install"; exit 1; }
done
veldrin=$stage/usr/games/veldrin
for path in usr/lib/games/veldrin/sound-check usr/lib/games/veldrin/local-score-server \
  usr/games/veldrin-scores; do
  [ -x "$stage/$path" ] || fail "not installed as a program: $path"
done

# Each start has a fresh player: HOME and XDG_DATA_HOME in the scratch folder,
# a config.cfg there already (setup's first start is install_end_to_end's).
export HOME=$here/home XDG_DATA_HOME=$here/xdg
user_dir=$XDG_DATA_HOME/veldrin
mkdir -p "$HOME" "$user_dir"
(cd "$user_dir" && game_folder "$stage/usr/share/games/veldrin")
# Stand-ins first in PATH: notify-send and xdg-open record what they are
# given; a notify-send that cannot reach a notification service fails.
mkdir bin
export PATH="$here/bin:$PATH"
recording_notify_send() {
  printf '#!/bin/sh\nprintf "%%s|" "$@" >> "%s/notified.txt"\n' "$here" >bin/notify-send
  chmod +x bin/notify-send
}
failing_notify_send() { printf '#!/bin/sh\nexit 1\n' >bin/notify-send; chmod +x bin/notify-send; }

# Starts the launcher and waits until the game it became (it keeps the
# launcher's process id, game_pid) shows its first frame (the game draws only
# when something changes, so a menu at rest may show no more); $1 names the
# case. Returns 1 when no frame comes.
launch() {
  : >stderr.txt
  LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" "$veldrin" 2>>stderr.txt &
  game_pid=$!
  frames_reach 1 && return 0
  fail "$1: no game frame; stderr: $(grep -v '^frame ' stderr.txt | head -n 5)"
  return 1
}
# The environment the game runs with: its VELDRIN_AUDIO line, or nothing.
game_audio_setting() { tr '\0' '\n' <"/proc/$game_pid/environ" | grep '^VELDRIN_AUDIO=' || true; }
stop_game() {
  kill -TERM "$game_pid" 2>/dev/null
  wait_game >/dev/null
}

# 1. Options: nothing starts, nothing is made.
for launcher in veldrin veldrin-setup; do
  out=$("$stage/usr/games/$launcher" --help 2>"$here/err.txt"); rc=$?
  [ "$rc" = 0 ] && [[ "$out" == "usage: $launcher [--help | --version]"* ]] && [ ! -s err.txt ] ||
    fail "$launcher --help: status $rc, said $out $(cat err.txt)"
  out=$("$stage/usr/games/$launcher" --version 2>&1); rc=$?
  [ "$rc" = 0 ] && [[ "$out" =~ ^$launcher\ \(Veldrin\)\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    fail "$launcher --version: status $rc, said $out"
  for arguments in "--bogus" "-h" "play" "--help extra" "--version --help"; do
    # shellcheck disable=SC2086 # the cases are word lists
    out=$("$stage/usr/games/$launcher" $arguments 2>"$here/err.txt"); rc=$?
    [ "$rc" = 2 ] && [ -z "$out" ] && grep -q "^usage: $launcher" err.txt &&
      grep -q "^$launcher: " err.txt ||
      fail "$launcher $arguments: status $rc, said $out $(cat err.txt)"
  done
done
[ -z "$(xdotool search --name '^(MyGL window|VELDRIN setup)$' 2>/dev/null)" ] ||
  fail "an option started a program"

# 2. Sound. No sound server answers here and ALSA knows no device; the game
#    alone would end with "Cannot init sound system..".
export PULSE_SERVER=unix:$here/no-pulse-server
: >"$here/no-devices.conf"
export ALSA_CONFIG_PATH=$here/no-devices.conf
unset VELDRIN_AUDIO
export VELDRIN_SCORE_SERVER=http://scores.test # no local table in this part
failing_notify_send
if launch "no sound device"; then
  [ "$(game_audio_setting)" = VELDRIN_AUDIO=nosound ] ||
    fail "no sound device: the game runs with '$(game_audio_setting)'"
  [ "$(grep -c 'Veldrin plays without sound: no sound device found' stderr.txt)" = 1 ] ||
    fail "no sound device: the reason is not said once on stderr: $(grep -v '^frame ' stderr.txt)"
  stop_game
fi

recording_notify_send
if launch "no sound device, notifications"; then
  [ "$(game_audio_setting)" = VELDRIN_AUDIO=nosound ] ||
    fail "no sound device: the game runs with '$(game_audio_setting)'"
  grep -q "^--app-name=Veldrin|--icon=$app_id|Veldrin plays without sound|no sound device found" \
    notified.txt 2>/dev/null || fail "no notification: $(cat notified.txt 2>/dev/null)"
  [ "$(wc -l <notified.txt)" -le 1 ] && [ "$(grep -o 'without sound' notified.txt | wc -l)" = 1 ] ||
    fail "told more than once: $(cat notified.txt)"
  grep -q "without sound" stderr.txt && fail "told on stderr as well as by notification"
  stop_game
fi

# A device that works, ALSA's null device, is used: no note, no nosound.
printf 'pcm.!default { type null }\n' >"$here/null-device.conf"
export ALSA_CONFIG_PATH=$here/null-device.conf
rm -f notified.txt
if launch "ALSA's null device"; then
  [ -z "$(game_audio_setting)" ] || fail "a working device: the game runs with '$(game_audio_setting)'"
  [ ! -e notified.txt ] && ! grep -q "without sound" stderr.txt ||
    fail "a working device was taken for none"
  stop_game
fi

# The player's own setting stays, even where it cannot start, and the game
# then ends as it does without the launcher. (Without DISPLAY its message box
# cannot open and wait; standard error carries it.)
export ALSA_CONFIG_PATH=$here/no-devices.conf
(unset DISPLAY; VELDRIN_AUDIO=alsa LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" timeout 60 "$veldrin") \
  >/dev/null 2>stderr.txt; rc=$?
[ "$rc" = 1 ] && grep -qx "Audio ERROR: Cannot init sound system.." stderr.txt ||
  fail "VELDRIN_AUDIO=alsa without a device: status $rc, said $(cat stderr.txt)"
[ -e notified.txt ] || grep -q "without sound" stderr.txt &&
  fail "a setting of the player's own was overruled"
unset ALSA_CONFIG_PATH PULSE_SERVER

# 3. The first quit with a score: no address set, the build names no public
#    table, veldrin-scores installed: the launcher starts the local table.
#    (A build for a public table, as a packager makes it, leaves the game to
#    its own address: a copy of the launcher as that build writes it.)
unset VELDRIN_SCORE_SERVER
export VELDRIN_AUDIO=nosound VELDRIN_DEAL_REPORT=1
export VELDRIN_LOCAL_SCORES_PORT=$(test_port)
sed "s|^public_table=.*|public_table='http://public.test'|" "$veldrin" >"$veldrin-public"
chmod +x "$veldrin-public"
veldrin_built=$veldrin
veldrin=$veldrin-public
if launch "a build for a public table"; then
  tr '\0' '\n' <"/proc/$game_pid/environ" | grep -q '^VELDRIN_SCORE_SERVER=' &&
    fail "a build for a public table was pointed elsewhere"
  [ -e "$user_dir/scores.pid" ] && fail "a build for a public table started the local table"
  stop_game
fi
veldrin=$veldrin_built
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened.txt"\n' "$here" >bin/xdg-open
chmod +x bin/xdg-open
launch "the local table" || exit 1
table=http://127.0.0.1:$VELDRIN_LOCAL_SCORES_PORT
VELDRIN_SCORE_SERVER=$table # for the dialog's caption; not the game's environment
[ "$(tr '\0' '\n' <"/proc/$game_pid/environ" | grep '^VELDRIN_SCORE_SERVER=')" = \
  "VELDRIN_SCORE_SERVER=$table" ] || fail "the game was not pointed at the local table"
[ -s "$user_dir/scores.pid" ] && kill -0 "$(cat "$user_dir/scores.pid")" 2>/dev/null ||
  fail "no local table process"

# The window as the desktop sees it.
window=$(xdotool search --name '^MyGL window$' | head -n 1)
xprop -id "$window" WM_CLASS | grep -qx "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ||
  fail "the window's class: $(xprop -id "$window" WM_CLASS)"
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ "$icon" == *"Icon (64 x 64)"* ]] || fail "the window has no icon: ${icon:0:100}"

point "481 451"
press Return
point "640 512"
read -r x1 y1 x2 y2 < <(cd "$user_dir" && "$pair_pixels" mahjong/classic.tab 1280 1024 "$here/stderr.txt")
[ -n "${x2:-}" ] || fail "no pair to click"
point "$x1 $y1"; click
point "$x2 $y2"; click
press Escape
point "481 655"
press_to_leave Return
answer_highscore_dialog Newcomer newcomer@example.org || fail "no high-score dialog for the local table"
[ "$GAME_EXIT" = 0 ] || fail "quitting after a game: exit code $GAME_EXIT"

# The browser's part, in chromium: the address the dialog handed over, then
# the table page.
address=$(head -n 1 opened.txt 2>/dev/null)
[[ "$address" == "$table/score2003.php?gid=113&player=Newcomer&score=20&"* ]] ||
  fail "the dialog handed over $address"
browse() {
  timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$here/profile" --window-size=1000,760 "$@" 2>>"$here/chromium.log"
}
browse --dump-dom "$address" >answer.html
grep -q 'SCORE ACCEPTED' answer.html || fail "chromium was not shown an accepted score"
browse --dump-dom "$table/hiscore2003.php" >table.html
grep -q '<td class="player">Newcomer</td><td class="score">20</td>' table.html ||
  fail "Newcomer's 20 is not on the table page"
[ -s "$user_dir/scores.sqlite" ] || fail "the table is not in the player's folder"
shots=${VELDRIN_SCREENSHOT_DIR:-}
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  browse --screenshot="$shots/local_table.png" "$table/hiscore2003.php" >/dev/null
fi

echo "$failures failures"
[ "$failures" = 0 ]
