#!/usr/bin/env bash
# The installed game as a player meets it: `cmake --install` into a scratch
# DESTDIR, then the installed launcher started from a folder that is not the
# checkout, with a fresh HOME, under the test X server. The first start opens
# setup, whose Enter writes config.cfg into the player's folder, and then the
# main menu; the second start goes straight to the menu. An installation
# elsewhere (an upgrade) relinks the data and leaves config.cfg alone.
#
# usage: install_end_to_end.sh BUILD_DIR
# Exit 77 (skipped) without a display or xdotool.
set -uo pipefail
build_dir=$1

if [ -z "${DISPLAY:-}" ] || ! command -v xdotool >/dev/null; then
  echo "needs an X display and xdotool (scripts/test.sh starts Xvfb)"
  exit 77
fi

here=$(mktemp -d /tmp/veldrin-install-e2e-XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill_tree "$pid"
  rm -rf "$here"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# shellcheck source=SCRIPTDIR/../x_windows.sh
source "$(dirname "$0")/../x_windows.sh"
source "$(dirname "$0")/../../scripts/lib/bounded-wait.sh"

# Ends the program started last with SIGTERM; its exit code in $rc.
stop() {
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill_tree "$pid"
  wait "$pid"; rc=$?
  pid=""
}

# Share (0..1) of the pixels in a rectangle of the screen, x y w h, with all
# three channels 200 or more: the menu's white labels.
white_share() {
  screenshot "$here/shot.png"
  convert "$here/shot.png" -crop "$3x$4+$1+$2" +repage -separate -evaluate-sequence min \
    -threshold 78% -format "%[fx:mean]" info:
}

# Waits for the game's window and checks that the main menu is drawn: the
# labels NEW GAME, OPTIONS and QUIT at 36% across, 46 to 66% down.
expect_main_menu() {
  if ! wait_window '^MyGL window$' >/dev/null; then
    fail "$1: no game window; stderr: $(cat "$here/stderr.txt")"
    return
  fi
  local share
  for _ in $(seq 1 20); do
    share=$(white_share 440 440 420 260)
    awk "BEGIN { exit !($share > 0.05) }" && return
    sleep 0.5
  done
  fail "$1: no menu labels drawn (white share $share)"
}

# Waits for the setup dialog and presses key $1 in it; $2 names the step.
setup_key() {
  local window
  if ! window=$(wait_window '^VELDRIN setup$'); then
    fail "$2: no setup window; stderr: $(cat "$here/stderr.txt")"
    return 1
  fi
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key "$1"
}

install_to() { # $1: DESTDIR
  DESTDIR=$1 cmake --install "$build_dir" --prefix /usr --component game >"$here/install.log" 2>&1 ||
    { fail "cmake --install into $1: $(tail -n 5 "$here/install.log")"; return 1; }
}

# 1. The layout of the installation.
stage=$here/stage
install_to "$stage" || exit 1
for path in usr/games/veldrin usr/games/veldrin-setup usr/games/veldrin-solve \
  usr/lib/games/veldrin/game usr/lib/games/veldrin/setup; do
  [ -x "$stage/$path" ] || fail "not installed as a program: $path"
done
for path in usr/share/games/veldrin/game.mnu usr/share/games/veldrin/options.mnu \
  usr/share/games/veldrin/mahjong/classic.tab usr/share/games/veldrin/mahjong/tile64.bmp \
  usr/share/games/veldrin/tex/help.bmp usr/share/games/veldrin/sound/lotus.mod \
  usr/share/games/veldrin/mahjong/layouts.txt usr/share/games/veldrin/mahjong/terrace.tab \
  usr/share/games/veldrin/sound/fanfare.wav \
  usr/share/applications/org.veldrin.Veldrin.desktop \
  usr/share/applications/org.veldrin.Veldrin.Setup.desktop \
  usr/share/metainfo/org.veldrin.Veldrin.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/org.veldrin.Veldrin.png \
  usr/share/man/man6/veldrin.6.gz usr/share/man/man6/veldrin-setup.6.gz \
  usr/share/man/man6/veldrin-solve.6.gz \
  usr/share/doc/veldrin/copyright usr/share/doc/veldrin/changelog.gz; do
  [ -f "$stage/$path" ] || fail "not installed: $path"
done
[ -z "$(find "$stage" -name config.cfg)" ] || fail "a config.cfg was installed"
touch "$here/installed"
sleep 1

# 2. First start from an unrelated folder with a fresh HOME: setup, then the game.
export HOME=$here/home
unset XDG_DATA_HOME
export VELDRIN_AUDIO=nosound
user_dir=$HOME/.local/share/veldrin
mkdir -p "$HOME" "$here/elsewhere"
cd "$here/elsewhere" || exit 1
LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" "$stage/usr/games/veldrin" 2>"$here/stderr.txt" &
pid=$!
setup_key Return "first start" && expect_main_menu "first start"
stop
[ "$rc" = 0 ] || fail "first start: the game ended with $rc after SIGTERM"
head -n 1 "$user_dir/config.cfg" 2>/dev/null | grep -q '^RESOLUTION: 1280 1024 24' ||
  fail "first start: no config.cfg in $user_dir"
grep -q '^sound\\lotus.mod' "$user_dir/config.cfg" 2>/dev/null ||
  fail "setup did not find the installed modules through the link"
for item in game.mnu options.mnu mahjong tex sound; do
  [ "$(readlink "$user_dir/$item")" = "$stage/usr/share/games/veldrin/$item" ] ||
    fail "$item in the player's folder is not a link to the installed data"
done
[ -z "$(ls -A "$here/elsewhere")" ] || fail "the launcher wrote into the folder it was started from"
cp "$user_dir/config.cfg" "$here/config.first"

# 3. Second start: straight to the game, no setup.
LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" "$stage/usr/games/veldrin" 2>"$here/stderr.txt" &
pid=$!
expect_main_menu "second start"
xdotool search --name '^VELDRIN setup$' >/dev/null 2>&1 && fail "second start opened setup"
stop
[ "$rc" = 0 ] || fail "second start: the game ended with $rc after SIGTERM"
[ -z "$(find "$stage" -newer "$here/installed")" ] || fail "something wrote into the installed files"

# 4. A newer installation elsewhere: its launcher relinks the data to itself
#    and leaves the player's config.cfg as it was. Its setup launcher, left
#    with Escape, writes nothing.
upgrade=$here/upgrade
install_to "$upgrade" || exit 1
LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" "$upgrade/usr/games/veldrin-setup" 2>"$here/stderr.txt" &
pid=$!
setup_key Escape "veldrin-setup"
stop
cmp -s "$here/config.first" "$user_dir/config.cfg" || fail "the upgrade changed config.cfg"
[ "$(readlink "$user_dir/tex")" = "$upgrade/usr/share/games/veldrin/tex" ] ||
  fail "the newer installation did not relink the data"

# 5. XDG_DATA_HOME names the folder, where a music folder of the player's own
#    stays as it is; setup left without saving starts no game.
export XDG_DATA_HOME=$here/xdg
mkdir -p "$XDG_DATA_HOME/veldrin/sound"
: >"$XDG_DATA_HOME/veldrin/sound/mine.mod"
LD_PRELOAD="${VELDRIN_DRAWING_PRELOAD:-}" "$stage/usr/games/veldrin" 2>"$here/stderr.txt" &
pid=$!
if setup_key Escape "XDG_DATA_HOME"; then
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  xdotool search --name '^MyGL window$' >/dev/null 2>&1 && fail "a game started without config.cfg"
fi
stop
[ "$rc" = 0 ] || fail "setup left without saving: veldrin ended with $rc"
grep -q "setup was left without saving" "$here/stderr.txt" || fail "no note after setup was left"
[ -L "$XDG_DATA_HOME/veldrin/game.mnu" ] || fail "no player's folder under XDG_DATA_HOME"
[ ! -e "$XDG_DATA_HOME/veldrin/config.cfg" ] || fail "config.cfg written though setup was left"
[ ! -L "$XDG_DATA_HOME/veldrin/sound" ] && [ -f "$XDG_DATA_HOME/veldrin/sound/mine.mod" ] ||
  fail "the player's own music folder was replaced"

# 6. What the launcher cannot work with: a clear message and status 1.
unset XDG_DATA_HOME
cp "$stage/usr/games/veldrin" "$here/stray-veldrin"
(HOME=$here/home "$here/stray-veldrin") >"$here/out.txt" 2>&1; rc=$?
[ "$rc" = 1 ] && grep -q "the game's data is missing" "$here/out.txt" ||
  fail "launcher without data: status $rc, said $(cat "$here/out.txt")"
(unset HOME; "$stage/usr/games/veldrin") >"$here/out.txt" 2>&1; rc=$?
[ "$rc" = 1 ] && grep -q "neither XDG_DATA_HOME nor HOME is set" "$here/out.txt" ||
  fail "launcher without HOME: status $rc, said $(cat "$here/out.txt")"
touch "$here/plain-file"
(HOME=$here/plain-file "$stage/usr/games/veldrin") >"$here/out.txt" 2>&1; rc=$?
[ "$rc" = 1 ] && grep -q "cannot create" "$here/out.txt" ||
  fail "launcher with an unusable HOME: status $rc, said $(cat "$here/out.txt")"

echo "$failures failures"
[ "$failures" = 0 ]
