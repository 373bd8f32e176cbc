#!/usr/bin/env bash
# The desktop integration files as the build made them, checked by Debian's
# own validators, and the icon they name present at every size of the theme.
#
# usage: validate_desktop_files.sh PACKAGING_BUILD_DIR ICON_THEME_DIR APP_ID SIZE...
set -uo pipefail
generated=$1
icons=$2
app_id=$3
shift 3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate appstreamcli identify; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

for desktop in "$generated/$app_id.desktop" "$generated/$app_id.Setup.desktop"; do
  out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] ||
    fail "desktop-file-validate $(basename "$desktop"): $out"
  grep -qx "Icon=$app_id" "$desktop" || fail "$(basename "$desktop") names another icon"
done
grep -qx "Exec=veldrin" "$generated/$app_id.desktop" || fail "the game's entry does not start veldrin"
grep -qx "Exec=veldrin-setup" "$generated/$app_id.Setup.desktop" ||
  fail "the setup entry does not start veldrin-setup"

out=$(appstreamcli validate --no-net --explain "$generated/$app_id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $out"

for size in "$@"; do
  icon=$icons/${size}x${size}/apps/$app_id.png
  got=$(identify -format '%w %h %[channels]' "$icon" 2>&1)
  [ "$got" = "$size $size srgba" ] || fail "icon $icon: $got"
done

echo "$failures failures"
[ "$failures" = 0 ]
