#!/usr/bin/env bash
# Runs the start-up and frame benchmark on a private Xvfb (1280 x 1024 x 24).
# Each OTHER_RUN_DIR (another build's run folder, e.g. a copy of build/run
# taken before a change) is measured in the same rounds against the same floor.
# usage: run_startup_frame_bench.sh [BUILD_DIR] [ROUNDS [OTHER_RUN_DIR...]]
set -eu
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
shift $(($# < 2 ? $# : 2))
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb
"$build/bench/app/startup_frame_bench" "$build/run" "$build/bench/app/frame_floor" "$rounds" "$@"
