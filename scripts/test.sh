#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: logic, OpenGL and end
# to end, the last two under a private Xvfb, the score server's also against a
# private PostgreSQL; then the sanitizer build's suite, the fuzz targets and a
# soak of the game (see README).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# A formatting difference or a compiler warning in our own code fails the run.
"$root/scripts/check-format.sh"
# An include against the layers (which folder may use which) fails it too.
"$root/scripts/check-includes.sh"
VELDRIN_WARNINGS_AS_ERRORS=ON "$root/scripts/build.sh"

source "$root/scripts/lib/xvfb.sh"
start_xvfb
# One PostgreSQL for the tests that only need a database (each makes its own);
# stopped and removed on exit, after a failure too.
source "$root/scripts/lib/postgres.sh"
start_postgres
# Tests hear the game through libmikmod's own drivers, never a sound card.
export VELDRIN_AUDIO="${VELDRIN_AUDIO:-nosound}"
cd "$root/build"
status=0
ctest --output-on-failure -j"$(nproc)" --timeout 600 || status=1

# The same suite again built with AddressSanitizer and UndefinedBehaviorSanitizer,
# leak detection on; then every reader under its fuzzer for a while, and a
# minute of the real game driven at random.
"$root/scripts/build-sanitized.sh"
source "$root/scripts/lib/sanitizer-env.sh"
# The game's long pixel-timed end-to-end tests (a played game, the hint and
# notices, every layout through the options menu) are left out there: at the
# sanitizer build's frame rate their screenshots catch frames half drawn, and
# the in-process game tests run the same code sanitized. The soak drives that
# same game instead. The package checks run Debian's tools on the files,
# none of the project's code, so they run once, above.
(cd "$root/build-sanitize" &&
  ctest --output-on-failure -j"$(nproc)" --timeout 900 \
    -E '^(game_play_end_to_end|game_help_end_to_end|layout_menu_end_to_end|package_lint|desktop_files_validate)$') || status=1
"$root/scripts/fuzz.sh" 10 || status=1
"$root/scripts/soak.sh" 1 || status=1
exit $status
