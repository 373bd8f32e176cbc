#!/usr/bin/env bash
# Configures and builds the sanitizer build into build-sanitize/: everything,
# tests and fuzz targets included, made by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer. -O1 keeps the reports' stacks exact and the
# build quicker than -O2; the ready-to-run folder is build-sanitize/run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/sanitizer-env.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-sanitize" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DVELDRIN_SANITIZE=ON -DVELDRIN_BUILD_FUZZ=ON -DVELDRIN_BUILD_BENCH=OFF \
  -DVELDRIN_GL_PRELOAD="$sanitizer_preload" >/dev/null
cmake --build "$root/build-sanitize" -j"$(nproc)"
