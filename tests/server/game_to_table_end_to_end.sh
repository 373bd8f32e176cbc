#!/usr/bin/env bash
# From a game to the table, as on one machine: the local score server started
# the way scripts/play.sh starts it, the real game under the test X server, a
# pair removed, Esc, quit, the high-score dialog filled in and OK, and a
# stand-in xdg-open first in PATH that fetches the address with curl as a
# browser would. The score is then on the table page.
#
# usage: game_to_table_end_to_end.sh RUN_DIR PAIR_PIXELS LOCAL_SCORE_SERVER_SCRIPT
set -u
run_dir=$1
pair_pixels=$2
local_server=$3
here=$(mktemp -d)
game_pid=""
stop_local_server() {
  local pid
  pid=$(cat "$here/data/veldrin/scores.pid" 2>/dev/null) && kill -TERM "$pid" 2>/dev/null
}
cleanup() {
  [ -n "$game_pid" ] && kill_tree "$game_pid"
  stop_local_server
  rm -rf "$here"
}
trap cleanup EXIT
source "$(dirname "$0")/../app/game_session.sh"
source "$(dirname "$0")/server_lib.sh"
cd "$here"
game_folder "$run_dir"

# The server of one machine, on a port of its own so that no other run meets it.
export XDG_DATA_HOME="$here/data"
export VELDRIN_LOCAL_SCORES_PORT=$(test_port)
VELDRIN_SCORE_SERVER=$("$local_server" "$run_dir/veldrin-scores") || fail "the local server script failed"
export VELDRIN_SCORE_SERVER
first_pid=$(cat data/veldrin/scores.pid 2>/dev/null)
[ -n "$first_pid" ] && kill -0 "$first_pid" 2>/dev/null || fail "no local server process"
[ -f data/veldrin/scores.sqlite ] || fail "the table is not in XDG_DATA_HOME/veldrin"
# A second call finds it listening and starts nothing.
[ "$("$local_server" "$run_dir/veldrin-scores")" = "$VELDRIN_SCORE_SERVER" ] || fail "a second call gave another address"
[ "$(cat data/veldrin/scores.pid)" = "$first_pid" ] || fail "a second server was started"

# The browser: fetches what it is handed and keeps the page.
mkdir bin
cat > bin/xdg-open <<SCRIPT
#!/bin/sh
curl -s -o "$here/answer.html" -w '%{http_code}' "\$1" > "$here/answer.status"
SCRIPT
chmod +x bin/xdg-open
export PATH="$here/bin:$PATH"
export VELDRIN_DEAL_REPORT=1

start_game run.wav || exit 1
point "481 451"
press Return
point "640 512"
read -r x1 y1 x2 y2 < <("$pair_pixels" mahjong/classic.tab 1280 1024 stderr.txt) ||
  fail "no pair to click"
point "$x1 $y1"; click
point "$x2 $y2"; click
press Escape
point "481 655"
press_to_leave Return
answer_highscore_dialog Tester tester@example.org ||
  fail "no high-score dialog captioned with the local table"
[ "$GAME_EXIT" = 0 ] || fail "quitting after a game: exit code $GAME_EXIT"
for _ in $(seq 1 50); do [ -s answer.status ] && break; sleep 0.1; done
[ "$(cat answer.status 2>/dev/null)" = 200 ] || fail "the browser got status $(cat answer.status 2>/dev/null)"
grep -q 'SCORE ACCEPTED' answer.html 2>/dev/null || fail "the browser was not shown an accepted page"
grep -q '20 points &middot; rank 1' answer.html 2>/dev/null || fail "the page does not show 20 points at rank 1"
table=$(curl -s "$VELDRIN_SCORE_SERVER/hiscore2003.php")
grep -q '<td class="rank">1</td><td class="player">Tester</td><td class="score">20</td>' <<<"$table" ||
  fail "Tester's 20 is not on the table page"
grep -q 'example.org' <<<"$table" && fail "the e-mail address is on the table page"

echo "$failures failed"
[ "$failures" = 0 ]
