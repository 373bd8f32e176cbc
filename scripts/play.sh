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
  # The game replaces this shell (exec), so it keeps this process id.
  if table=$("$root/scripts/local-score-server.sh" "$root/build/run/veldrin-scores" $$); then
    export VELDRIN_SCORE_SERVER=$table
  fi
fi
exec ./game
