# Sourced by the end-to-end scripts that judge the real game by its pictures,
# after game_session.sh: the test's folders and failure count, and measures of
# a picture (a screenshot in $shots, named without .png).

# begin_pictured_test RUN_DIR: the scratch game folder, the folder for the
# pictures (VELDRIN_SCREENSHOT_DIR when it is set, to look at them, else the
# scratch folder), the deal report on, no failures yet.
begin_pictured_test() {
  enter_scratch_game_folder "$1"
  shots=${VELDRIN_SCREENSHOT_DIR:-$here}
  mkdir -p "$shots"
  export VELDRIN_DEAL_REPORT=1
  failures=0
}
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shot NAME: the screen once the input's frames are drawn.
shot() { settle || fail "no frame before the picture $1"; screenshot "$shots/$1.png"; }
# is CONDITION: an awk condition on numbers, for the measures below.
is() { awk "BEGIN { exit !($1) }"; }
# Share (0..1) of a rectangle's pixels with all three channels 200 or more
# (white text): picture x y w h.
white_share() {
  convert "$shots/$1.png" -crop "$4x$5+$2+$3" +repage -separate -evaluate-sequence min \
    -threshold 78% -format "%[fx:mean]" info:
}
# Pixels that differ inside a rectangle between two pictures: a b x y w h.
changed() {
  compare -metric AE "$shots/$1.png[$5x$6+$3+$4]" "$shots/$2.png[$5x$6+$3+$4]" null: 2>&1 | awk '{printf "%d", $1}'
}
