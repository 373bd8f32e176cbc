#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game from the ready-to-run
# folder, running setup first when there is no config.cfg yet. Unless
# VELDRIN_SCORE_SERVER names a score server, the high-score table is a local
# one on loopback (scripts/local-score-server.sh), kept up while the game runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build/run"
if [ ! -f config.cfg ] && [ -x ./setup ]; then
  ./setup || true
fi
if [ -z "${VELDRIN_SCORE_SERVER:-}" ]; then
  VELDRIN_SCORE_SERVER=$("$root/scripts/local-score-server.sh" "$root/build/run")
  export VELDRIN_SCORE_SERVER
  # A request now and then, so the server's idle exit waits for the game.
  (while sleep 60; do curl -s -o /dev/null --max-time 5 "$VELDRIN_SCORE_SERVER/hiscore2003.php"; done) &
  keep_alive=$!
  trap 'kill "$keep_alive" 2>/dev/null || true' EXIT
fi
./game
