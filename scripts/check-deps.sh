#!/usr/bin/env bash
# Checks that scripts/install-deps.sh names everything the project needs.
#
# Configures and builds a fresh build folder under strace, recording every file
# the configure and build steps open or look at outside the checkout, then runs
# the test suite recording every program it starts. Each such file that exists
# must belong to a Debian package named by install-deps.sh, to a package those
# depend on (recommendations do not count: they are not installed), or to the
# base system (priority required or important). A file that no package owns,
# under /usr or /opt, is reported too: it was installed by hand.
#
# Why this and not only a run on a clean machine: a package installed by hand
# (or left by earlier work) hides a missing install step from every test, while
# here it is named, with the file that needed it.
#
#   scripts/check-deps.sh [--no-tests]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run_tests=1
[ "${1:-}" = "--no-tests" ] && run_tests=0

"$root/scripts/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build="$work/build"

trace() { # trace OUTPUT SYSCALLS COMMAND...
  local out=$1 calls=$2
  shift 2
  strace -f -qq --seccomp-bpf -e trace="$calls" -e signal=none -o "$out" "$@"
}

echo "== configure and build under strace"
trace "$work/build.trace" %file cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
trace "$work/build2.trace" %file cmake --build "$build" -j"$(nproc)" >/dev/null
if [ $run_tests -eq 1 ]; then
  echo "== tests, recording the programs they start"
  (
    source "$root/scripts/lib/xvfb.sh"
    start_xvfb
    export VELDRIN_AUDIO=nosound
    cd "$build"
    trace "$work/tests.trace" execve ctest -j"$(nproc)" --timeout 600 >"$work/ctest.log" 2>&1 ||
      { tail -20 "$work/ctest.log"; echo "tests failed; the check goes on" >&2; }
  )
fi

# Every quoted absolute path of a successful call, outside the checkout, the
# build folder, the kernel's and the session's own trees, and /etc (settings of
# the machine, not what the build is made of).
cat "$work"/*.trace |
  grep -v ' = -1 ' |
  grep -o '"/[^"]*"' | tr -d '"' | sort -u |
  grep -v -E "^($root|$work|/proc|/sys|/dev|/tmp|/run|/root|/home|/var|/etc)(/|$)" |
  while read -r path; do [ -f "$path" ] && printf '%s\t%s\n' "$path" "$(realpath -e "$path")"; done \
    >"$work/paths" || true

# Which package owns which file; dpkg records the /lib files of merged /usr by
# their old names, so each is entered under both.
awk '{ n = FILENAME; sub(/.*\//, "", n); sub(/\.list$/, "", n); sub(/:.*/, "", n)
       print $0 "\t" n; if ($0 ~ /^\/(lib|lib64|bin|sbin)\//) print "/usr" $0 "\t" n }' \
  /var/lib/dpkg/info/*.list >"$work/owners"

mapfile -t wanted < <(sed -n '/^packages=(/,/^)/p' "$root/scripts/install-deps.sh" |
  sed 's/#.*//' | tr ' ' '\n' | grep -E '^[a-z0-9][a-z0-9.+-]+$' | grep -v '^packages')
apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
  --no-breaks --no-replaces --no-enhances "${wanted[@]}" 2>/dev/null |
  grep -v '^ ' | sed 's/:.*//' >"$work/allowed"
dpkg-query -W -f='${Package} ${Priority}\n' | awk '$2 == "required" || $2 == "important" { print $1 }' \
  >>"$work/allowed"
# Files that optional probes look at when present (a find module trying every
# X11 extension, the linker loading every plugin it finds): named with why.
grep -v -E '^(#|$)' "$root/scripts/optional-probes.txt" | awk '{ print $1 }' >>"$work/allowed"

# One line per file: owning package (or "-") and the file.
awk -F'\t' 'FILENAME == ARGV[1] { owner[$1] = $2; next }
             FILENAME == ARGV[2] { ok[$1] = 1; next }
             { p = ($1 in owner) ? owner[$1] : ($2 in owner) ? owner[$2] : "-"
               if (p == "-" && $1 ~ /^\/usr\/local\/bin\//) {
                 # A local program in front of a packaged one of the same name:
                 # a plain machine runs the packaged one, so that one must be named.
                 name = $1; sub(/.*\//, "", name); p = owner["/usr/bin/" name]
                 if (p == "") p = "-" }
               if (p == "-") { if ($2 ~ /^\/(usr\/local|opt)\// || ($2 ~ /^\/usr\// && $2 !~ /\/python3/))
                                 print "no package owns it (installed by hand?): " $1 }
               else if (!(p in ok) && !(p in seen)) { seen[p] = 1
                 print "not installed by install-deps.sh: package " p " (for " $1 ")" } }' \
  "$work/owners" "$work/allowed" "$work/paths" >"$work/report"

cat "$work/report"
echo "checked $(wc -l <"$work/paths") files against $(sort -u "$work/allowed" | wc -l) packages"
if [ -s "$work/report" ]; then
  echo "check-deps: $(wc -l <"$work/report") missing install step(s)" >&2
  exit 1
fi
echo "check-deps: every file and program comes from a named package or the base system"
