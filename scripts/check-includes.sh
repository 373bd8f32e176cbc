#!/usr/bin/env bash
# Fails, naming file and line, when a source file includes a header of a
# folder that its own folder may not depend on, or a system library's header
# outside the folders that wrap that library. Every library exports the
# project root as its include folder, so a header-only include across layers
# would build and link without complaint; these tables are what hold the
# layers apart. Includes without a folder ("Name.h") are the file's own
# folder's.
#
# usage: check-includes.sh [FILE...]   (default: every C++ file under git)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# FOLDER: the folders its files may include besides its own. One line each;
# a folder missing from the table may include nothing outside itself.
# `*`: anything (the tests, fuzz targets and benchmarks sit on top).
layers='
base:
rules:
config:
platform: base
dialog: base
board: base
audio: base
gfx: board platform config base
menu: gfx base
hiscore: rules dialog platform base resources
app: menu gfx audio board hiscore rules platform config base
setup: dialog platform config base resources
server: rules base
solve: board base
tools: solve board base
tests: *
fuzz: *
bench: *
'

# HEADER PREFIX: the folders that may include it (besides tests, fuzz, bench).
# The toolkits stay behind the platform layer; OpenGL is the drawing's.
libraries='
SDL: platform
FL/: dialog platform
X11/: dialog platform
fontconfig/: platform tools
ft2build.h: platform tools
spawn.h: platform
GL/: gfx menu app platform
mikmod.h: audio
alsa/: audio
sqlite3.h: server
pqxx/: server
libpq-fe.h: server
boost/: server
'

if [ $# -eq 0 ]; then
  source "$root/scripts/lib/source-files.sh"
  mapfile -d '' files < <(cpp_sources) && [ ${#files[@]} -gt 0 ] ||
    { echo "check-includes: no C++ files found to check" >&2; exit 1; }
else
  files=("$@")
fi

printf '%s\n' "${files[@]}" | xargs -d '\n' grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' /dev/null |
  awk -v layers="$layers" -v libraries="$libraries" '
    # Reads a table of "KEY: FOLDER..." lines into allowed[KEY, FOLDER].
    function read_table(text, allowed, listed,   n, lines, i, key, rest, m, may, j) {
      n = split(text, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (lines[i] !~ /:/) continue
        key = lines[i]; sub(/:.*/, "", key)
        rest = lines[i]; sub(/^[^:]*:/, "", rest)
        listed[key] = 1
        m = split(rest, may, " ")
        for (j = 1; j <= m; j++) allowed[key, may[j]] = 1
      }
    }
    BEGIN {
      read_table(layers, layer_allowed, layer_listed)
      read_table(libraries, library_allowed, library_listed)
      for (prefix in library_listed) prefixes[++prefix_count] = prefix
    }
    {
      file = $0; sub(/:.*/, "", file)
      line = $0; sub(/^[^:]*:/, "", line); number = line; sub(/:.*/, "", number)
      own = file; sub(/\/.*/, "", own)
      if (layer_allowed[own, "*"]) next
      if (line ~ /include[[:space:]]*</) {
        header = line; sub(/^[^<]*</, "", header); sub(/>.*/, "", header)
        for (i = 1; i <= prefix_count; i++)
          if (index(header, prefixes[i]) == 1 && !library_allowed[prefixes[i], own]) {
            printf "%s:%s: #include <%s>: that library is used only in %s/\n", file, number, header,
              library_table_folders(prefixes[i])
            bad++
          }
        next
      }
      header = line; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      if (header !~ /\//) next
      target = header; sub(/\/.*/, "", target)
      if (target == own || target == ".." || target == ".") next
      if (layer_allowed[own, target]) next
      if (!layer_listed[own]) why = own "/ is not in the table of layers"
      else why = own "/ may not include " target "/"
      printf "%s:%s: #include \"%s\": %s\n", file, number, header, why
      bad++
    }
    function library_table_folders(prefix,   n, lines, i, rest) {
      n = split(libraries, lines, "\n")
      for (i = 1; i <= n; i++)
        if (index(lines[i], prefix ":") == 1) {
          rest = lines[i]; sub(/^[^:]*:[[:space:]]*/, "", rest); gsub(/ /, "/, ", rest)
          return rest
        }
    }
    END { exit bad > 0 }' >&2 || {
  echo "check-includes: includes against the layers (tables in $0)" >&2
  exit 1
}
echo "check-includes: every include follows the layers"
