#!/usr/bin/env bash
# The Debian packages CPack makes from this build: their dependencies (from
# the binaries, plus the fonts), their contents, and lintian's verdict (no
# errors; its warnings are printed for the reader).
#
# usage: package_lint.sh BUILD_DIR
set -uo pipefail
build_dir=$1
out=$(mktemp -d /tmp/veldrin-package-XXXXXX)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
(cd "$build_dir" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; echo "FAIL: cpack"; exit 1; }
game=$(ls "$out"/veldrin_*.deb 2>/dev/null)
[ -n "$game" ] || { cat "$out/cpack.log"; echo "FAIL: no veldrin package"; exit 1; }

depends=$(dpkg-deb -f "$game" Depends)
for needed in libsdl2-2.0-0 libmikmod3 libfltk1.3 fonts-dejavu-core "fonts-urw-base35 | fonts-dejavu-extra"; do
  [[ "$depends" == *"$needed"* ]] || fail "veldrin does not depend on $needed: $depends"
done
[ "$(dpkg-deb -f "$game" Section)" = games ] || fail "veldrin is not in section games"
contents=$(dpkg-deb -c "$game")
for path in ./usr/games/veldrin ./usr/games/veldrin-setup ./usr/lib/games/veldrin/game \
  ./usr/lib/games/veldrin/sound-check ./usr/share/doc/veldrin/copyright; do
  grep -q " $path\$" <<<"$contents" || fail "veldrin lacks $path"
done
grep -q "config.cfg" <<<"$contents" && fail "veldrin ships a config.cfg"

# The score server's own package, once the tree builds it.
server=$(ls "$out"/veldrin-scores_*.deb 2>/dev/null)
if [ -n "$server" ]; then
  server_contents=$(dpkg-deb -c "$server")
  grep -q " ./usr/games/veldrin-scores\$" <<<"$server_contents" || fail "veldrin-scores lacks its program"
  grep -q " ./usr/lib/games/veldrin/local-score-server\$" <<<"$server_contents" ||
    fail "veldrin-scores lacks the local table's script the game's launcher starts"
  grep -q "veldrin-scores" <<<"$contents" && fail "the game's package carries the score server"
  # Out of the box a score lands in a local table: the game recommends the
  # server, whose script asks with curl whether a table answers.
  [[ "$(dpkg-deb -f "$game" Recommends)" == *veldrin-scores* ]] ||
    fail "veldrin does not recommend veldrin-scores: $(dpkg-deb -f "$game" Recommends)"
  [[ "$(dpkg-deb -f "$server" Depends)" == *curl* ]] ||
    fail "veldrin-scores does not depend on curl: $(dpkg-deb -f "$server" Depends)"
  # The game's manual, which the server's page is not beside, names that page
  # as the separate package's.
  manual=$(dpkg-deb --fsys-tarfile "$game" | tar -xO ./usr/share/man/man6/veldrin.6.gz | zcat)
  grep -A4 '^\.SH SEE ALSO' <<<"$manual" | tr '\n' ' ' |
    grep -q 'veldrin-scores (6),.*separate package' ||
    fail "veldrin(6) points at veldrin-scores(6) without naming its package"
fi

# lintian refuses to be quiet as root; its tags are what counts.
lintian --fail-on error "$out"/*.deb 2>&1 | grep -v "running with root privileges"
[ "${PIPESTATUS[0]}" = 0 ] || fail "lintian found errors"

echo "$failures failures"
[ "$failures" = 0 ]
