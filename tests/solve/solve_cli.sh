#!/usr/bin/env bash
# veldrin-solve from the outside: answers for good deal lines in order, exit
# code 2 and a message naming the line for every kind of malformed line, bad
# options and layout files refused, and the dealing mode's summary.
# Usage: solve_cli.sh VELDRIN_SOLVE LAYOUT_FOLDER
set -uo pipefail
solve=$1
layouts=$2
classic=$layouts/classic.tab
work=$(mktemp -d /tmp/veldrin-solve-cli-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run INPUT ARGS...: runs the program with INPUT on standard input; sets
# $rc, $out and $err.
run() {
  local input=$1
  shift
  printf '%s' "$input" | "$solve" "$@" > "$work/out" 2> "$work/err"
  rc=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

# Row 0 of layer 0 holds tiles in columns 1 to 12; layer 1 covers rows 1 to 6,
# columns 4 to 9.
good_lines='deal: 0,0,1,5 0,0,12,5
deal: 0,0,1,5 0,0,2,9 0,0,3,5 0,0,4,9
deal:
deal: 1,3,5,7 0,3,5,7
deal: 0,0,1,28 0,0,12,31
'
run "$good_lines" --layout "$classic"
[ "$rc" = 0 ] || fail "good lines: exit code $rc ($err)"
verdicts=$(echo "$out" | awk '{print $1}' | tr '\n' ' ')
[ "$verdicts" = "winnable lost winnable lost winnable " ] || fail "good lines: verdicts '$verdicts'"
echo "$out" | grep -Eqv '^(winnable|lost|unknown) [0-9]+ [0-9]+\.[0-9]{3}$' &&
  fail "good lines: a line not of the form VERDICT NODES MS: $out"

# Each malformed line comes second, after a good one that is answered first.
while IFS='|' read -r line reason; do
  run "deal: 0,0,1,5 0,0,12,5
$line
deal:
" --layout "$classic"
  [ "$rc" = 2 ] || fail "'$line': exit code $rc, not 2"
  [ "$(echo "$out" | wc -l)" = 1 ] || fail "'$line': the lines before it were not all answered: $out"
  echo "$err" | grep -q "^veldrin-solve: line 2: .*$reason" ||
    fail "'$line': message '$err' does not say '$reason'"
done <<'CASES'
dael: 0,0,1,5|does not start with "deal:"
deal:0,0,1,5 0,0,12,5|no space before it
deal: 0,0,1|not four numbers
deal: 0,0,1,x|not four numbers
deal: 0,0,1,5,7|not four numbers
deal: 0,0,,5|not four numbers
deal: 5,0,1,5|outside the 5 x 8 x 15 grid
deal: 0,-1,1,5|outside the 5 x 8 x 15 grid
deal: 0,0,0,5|the layout has no tile at 0,0,0
deal: 0,0,1,5 0,0,1,5|listed twice
deal: 0,0,1,43|outside 1..42
deal: 0,0,1,0|outside 1..42
deal: 0,0,1,9 0,0,2,9 0,0,3,9 0,0,4,9 0,0,5,9|face 9 stands more than 4 times
deal: 0,0,1,28 0,0,2,28|face 28 stands more than 1 times
CASES

# Options and layout files.
printf 'not a layout\n' > "$work/garbage.tab"
head -c 200 "$classic" > "$work/short.tab"
while IFS='|' read -r args reason; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  run "" $args
  [ "$rc" = 2 ] || fail "'$args': exit code $rc, not 2"
  echo "$err" | grep -qF -- "$reason" || fail "'$args': message '$err' does not say '$reason'"
done <<CASES
--layout $classic --frobnicate|unknown option "--frobnicate"
--deals 5 --seed 1|--layout FILE is needed
--layout|--layout needs a value
--layout $classic --deals 5|--deals and --seed go together
--layout $classic --deals 0 --seed 1|--deals needs a whole number from 1 to 1000000
--layout $classic --deals 5 --seed -1|--seed needs a whole number
--layout $classic --budget-ms abc|--budget-ms needs a whole number
--layout $classic --winnable|--winnable needs --deals and --seed
--layout $work/missing.tab|cannot be opened
--layout $work/garbage.tab|not a whole number
--layout $work/short.tab|ends before 600 numbers
CASES

run "" --help
[ "$rc" = 0 ] && echo "$out" | grep -q "^usage: veldrin-solve" || fail "--help: exit code $rc, $out"

# Dealing: the summary of random deals, and winnable deals replayed to the end.
run "" --layout "$classic" --deals 20 --seed 1
[ "$rc" = 0 ] || fail "--deals: exit code $rc ($err)"
echo "$out" | grep -Eq '^winnable: [0-9]+ of 20 \([0-9.]+ %, 95 % interval [0-9.]+-[0-9.]+ %\)$' ||
  fail "--deals: no share winnable in: $out"
echo "$out" | grep -q '^cpu ms: median' || fail "--deals: no time figures in: $out"
run "" --layout "$layouts/cube.tab" --deals 5 --seed 2 --winnable
[ "$rc" = 0 ] || fail "--winnable: exit code $rc ($err)"
echo "$out" | grep -q '^replayed to a cleared board: 5 of 5 dealt$' || fail "--winnable: $out"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "veldrin-solve: all checks passed"
