#!/usr/bin/env bash
# Runs every fuzz target of the sanitizer build for SECONDS each (default 20),
# starting from its seed corpus in fuzz/corpus/<target>. New inputs the fuzzer
# keeps go to build-sanitize/fuzz/work/<target>, never into the repository.
# Fails when a target finds a fault; the input that did it is left in
# build-sanitize/fuzz/findings/ (add it to the target's corpus once fixed).
#
# usage: fuzz.sh [SECONDS]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [SECONDS]" >&2; exit 2; }
"$root/scripts/build-sanitized.sh" || exit 1
build=$root/build-sanitize/fuzz
mkdir -p "$build/findings"
source "$root/scripts/lib/sanitizer-env.sh"

# fuzz_one TARGET CORPUS: one target, in one process: leaks, a slow input
# (10 s) or 2 GB of memory count as faults. Prints its result line (and on a
# fault the report), and ends with 1 on a fault.
fuzz_one() {
  local target=$1 corpus=$2 log=$build/$1.log code runs speed
  mkdir -p "$build/work/$target"
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    "$build/work/$target" "$corpus" > "$log" 2>&1
  code=$?
  runs=$(awk '/stat::number_of_executed_units/ {print $NF}' "$log")
  speed=$(awk '/stat::average_exec_per_sec/ {print $NF}' "$log")
  if [ "$code" = 0 ]; then
    echo "fuzz: $target: ${runs:-?} executions in $seconds s, ${speed:-?}/s, no fault"
  else
    echo "fuzz: $target: FAULT (exit code $code), log $log:"
    grep -E -A25 'ERROR: |runtime error:|deadly signal|Test unit written' "$log" | head -60
    return 1
  fi
}

# The targets run side by side, one a core, each for its full time.
targets=()
for corpus in "$root"/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  # The score server's target exists only in a tree that has the server.
  if [ ! -x "$build/$target" ]; then
    echo "fuzz: $target: not built in this tree"
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n; done
  fuzz_one "$target" "$corpus" > "$build/$target.result" &
  targets+=("$target")
done
wait

failed=()
for target in "${targets[@]}"; do
  cat "$build/$target.result"
  grep -q "^fuzz: $target: FAULT" "$build/$target.result" && failed+=("$target")
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults in ${failed[*]}"; exit 1; }
