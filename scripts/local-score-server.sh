#!/usr/bin/env bash
# Makes sure a score server answers on loopback for the game of one machine:
# when none is listening on 127.0.0.1:PORT, starts build/run's veldrin-scores
# there, detached, with its table in ${XDG_DATA_HOME:-~/.local/share}/veldrin/
# and an idle exit, so that it ends by itself a while after the last request.
# Prints the base address to give the game in VELDRIN_SCORE_SERVER.
#
# usage: local-score-server.sh RUN_DIR
# environment: VELDRIN_LOCAL_SCORES_PORT (default 8113),
#              VELDRIN_LOCAL_SCORES_IDLE (seconds, default 900)
set -euo pipefail
run_dir=$1
port=${VELDRIN_LOCAL_SCORES_PORT:-8113}
idle=${VELDRIN_LOCAL_SCORES_IDLE:-900}
base="http://127.0.0.1:$port"

answers() { curl -s -o /dev/null --max-time 2 "$base/hiscore2003.php"; }

if ! answers; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/veldrin"
  mkdir -p "$data"
  # Its own session: closing the terminal or Ctrl+C in it leaves the table up
  # for the browser that the game's dialog opens.
  setsid -f "$run_dir/veldrin-scores" --listen "127.0.0.1:$port" --db "$data/scores.sqlite" \
    --idle-exit "$idle" </dev/null >>"$data/scores.log" 2>&1
  for _ in $(seq 1 50); do
    answers && break
    sleep 0.1
  done
  answers || echo "local-score-server: no score server on $base; see $data/scores.log" >&2
fi
echo "$base"
