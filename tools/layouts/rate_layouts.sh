#!/usr/bin/env bash
# The solver's figures for every layout of data/mahjong/layouts.txt, written
# to docs/layouts/figures.txt, one line a layout (see rate_layout.cpp):
#   FILE DEALS WINNABLE LOST UNKNOWN SHARE LOW HIGH PAIRS MEDIAN_MS P99_MS
# The budget is a node count, not a time, so that which deals are decided does
# not depend on how busy the machine is; the same seed for every layout. Two
# layouts are rated side by side.
#
# usage: tools/layouts/rate_layouts.sh BUILD_DIR [DEALS] [NODES]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: rate_layouts.sh BUILD_DIR [DEALS] [NODES]}
deals=${2:-1000}
nodes=${3:-2000000}
out=$root/docs/layouts/figures.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs/layouts"
files=$(grep -v '^[[:space:]]*\(#\|$\)' "$root/data/mahjong/layouts.txt" | awk '{print $1}')
echo "$files" | xargs -P 2 -I{} sh -c '"$0" --layout "$1/data/mahjong/{}" --deals "$2" --seed 1 \
  --budget-ms 3600000 --budget-nodes "$3" | sed "s|^$1/data/mahjong/||" > "$4/{}"' \
  "$build/tools/layouts/veldrin-rate-layout" "$root" "$deals" "$nodes" "$work"
{
  echo "# veldrin-rate-layout, $deals deals a layout, seed 1, budget $nodes nodes"
  for file in $files; do cat "$work/$file"; done
} > "$out"
cat "$out"
