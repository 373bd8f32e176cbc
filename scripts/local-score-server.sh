#!/bin/bash
# Makes sure a score server answers on loopback for the game of one machine:
# when none is listening on 127.0.0.1:PORT, starts SERVER_PROGRAM there,
# detached, with its table in ${XDG_DATA_HOME:-~/.local/share}/veldrin/ and an
# idle exit, so that it ends by itself a while after the last request; its log
# and process id go beside the table (scores.log, scores.pid). With a GAME_PID,
# a detached helper asks for the table page every minute while that process
# runs, so the idle exit waits for the game (however long it is played) and
# counts from its end: the browser the game opens at its end finds the table.
# Prints the base address to give the game in VELDRIN_SCORE_SERVER; exit code 1
# (and a note on standard error) when no table answers.
#
# scripts/play.sh uses it with the build's server, and the installed launcher
# `veldrin` with the veldrin-scores package's (installed as
# /usr/lib/games/veldrin/local-score-server).
#
# usage: local-score-server.sh SERVER_PROGRAM [GAME_PID]
# environment: VELDRIN_LOCAL_SCORES_PORT (default 8113),
#              VELDRIN_LOCAL_SCORES_IDLE (seconds, default 900)
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: local-score-server SERVER_PROGRAM [GAME_PID]" >&2
  exit 2
fi
server=$1
game_pid=${2:-}
port=${VELDRIN_LOCAL_SCORES_PORT:-8113}
idle=${VELDRIN_LOCAL_SCORES_IDLE:-900}
base="http://127.0.0.1:$port"

answers() { curl -s -o /dev/null --max-time 2 "$base/hiscore2003.php"; }

if ! answers; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/veldrin"
  mkdir -p "$data"
  # Its own session: closing the terminal or Ctrl+C in it leaves the table up
  # for the browser that the game's dialog opens.
  setsid -f sh -c 'echo $$ >"$1/scores.pid"; exec "$2" --listen "127.0.0.1:$3" \
    --db "$1/scores.sqlite" --idle-exit "$4"' sh "$data" "$server" "$port" \
    "$idle" </dev/null >>"$data/scores.log" 2>&1
  for _ in $(seq 1 50); do
    answers && break
    sleep 0.1
  done
  if ! answers; then
    echo "local-score-server: no score server on $base; see $data/scores.log" >&2
    exit 1
  fi
fi
if [ -n "$game_pid" ]; then
  # It looks for the game every 2 s, so it ends soon after it.
  setsid -f sh -c 'waited=0; while sleep 2 && kill -0 "$1" 2>/dev/null; do
      waited=$((waited + 2)); [ "$waited" -lt 60 ] && continue
      waited=0; curl -s -o /dev/null --max-time 5 "$2/hiscore2003.php"; done' sh "$game_pid" "$base" \
    </dev/null >/dev/null 2>&1
fi
echo "$base"
