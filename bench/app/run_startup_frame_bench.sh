#!/usr/bin/env bash
# Runs the start-up and frame benchmark on a private Xvfb (1280 x 1024 x 24).
# usage: run_startup_frame_bench.sh [BUILD_DIR] [ROUNDS]
set -eu
build=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb
"$build/bench/app/startup_frame_bench" "$build/run" "$build/bench/app/frame_floor" "${2:-5}"
