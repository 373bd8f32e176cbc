#!/usr/bin/env bash
# Configures and builds everything into build/; the ready-to-run folder is build/run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# VELDRIN_WARNINGS_AS_ERRORS=ON (as the test command sets it) fails the build
# on any compiler warning in the project's own code.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELDRIN_WARNINGS_AS_ERRORS="${VELDRIN_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
