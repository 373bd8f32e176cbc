#!/usr/bin/env bash
# The table page in a real browser: headless chromium loads it from the real
# server, its DOM holds the rows best first, and its screenshot is neither
# blank nor off the game's green felt. The screenshot lands in
# VELDRIN_SCREENSHOT_DIR when that is set, to look at.
#
# usage: table_in_browser.sh VELDRIN_SCORES_BINARY
set -u
SERVER=$1
source "$(dirname "$0")/server_lib.sh"
enter_scratch_work

start_server "$WORK/server.log" --db "$WORK/scores.sqlite" || { echo "FAIL: no server"; exit 1; }
players=(Mei 5120 Ravi 4980 Ola 4980 Jun 3300 Sam 2710 Kai 1900 Lea 860 Tom 420 Ida 120)
for ((i = 0; i < ${#players[@]}; i += 2)); do
  status "$BASE/score2003.php?$(signed_query "${players[i]}" "${players[i + 1]}" p@example.org "$i")" >/dev/null
done

browse() { # chromium's headless mode with nothing of its own going out
  timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$WORK/profile" --window-size=1000,760 "$@" 2>>"$WORK/chromium.log"
}
browse --dump-dom "$BASE/hiscore2003.php" >"$WORK/dom.html"
rows=$(grep -o '<td class="player">[^<]*</td><td class="score">[0-9]*' "$WORK/dom.html" |
  sed 's/<td class="player">\([^<]*\)<\/td><td class="score">/\1 /' | tr '\n' ' ')
[ "$rows" = "Mei 5120 Ravi 4980 Ola 4980 Jun 3300 Sam 2710 Kai 1900 Lea 860 Tom 420 Ida 120 " ]
expect $? "the browser's rows: $rows"
grep -q '<h1>VELDRIN HIGH SCORES</h1>' "$WORK/dom.html"; expect $? "no title in the DOM"
! grep -q '@' "$WORK/dom.html"; expect $? "an e-mail address in the DOM"

browse --screenshot="$WORK/table.png" "$BASE/hiscore2003.php" >/dev/null
[ -s "$WORK/table.png" ]; expect $? "no screenshot"
shots=${VELDRIN_SCREENSHOT_DIR:-}
[ -n "$shots" ] && mkdir -p "$shots" && cp "$WORK/table.png" "$shots/table_page.png"
# Not blank: the picture varies; felt: the average pixel is green.
read -r spread red green blue < <(convert "$WORK/table.png" -format \
  '%[fx:standard_deviation*255] %[fx:mean.r*255] %[fx:mean.g*255] %[fx:mean.b*255]\n' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 20) }'; expect $? "a blank page (spread $spread)"
awk -v r="$red" -v g="$green" -v b="$blue" 'BEGIN { exit !(g > r + 15 && g > b + 15) }'
expect $? "not the green felt (mean $red $green $blue)"
# The title's gold is there at the top.
gold=$(convert "$WORK/table.png" -crop 1000x80+0+0 +repage -fx 'r > 0.8 && g > 0.6 && b < 0.5' \
  -format '%[fx:mean]' info:)
awk -v g="$gold" 'BEGIN { exit !(g > 0.005) }'; expect $? "no gold title at the top ($gold)"

stop_server; SERVER_PID=""
echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
