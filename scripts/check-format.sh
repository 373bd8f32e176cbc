#!/usr/bin/env bash
# Fails, naming the files, when clang-format (with the root's .clang-format)
# would change any C++ source or header under version control. New files are
# checked as soon as they are added to git.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/lib/source-files.sh"
mapfile -d '' files < <(cpp_sources) && [ ${#files[@]} -gt 0 ] ||
  { echo "check-format: no C++ files found to check" >&2; exit 1; }
unformatted=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue # listed but deleted in the working tree
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: clang-format would change ${#unformatted[@]} file(s):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "run: clang-format -i FILE..." >&2
  exit 1
fi
echo "check-format: every C++ file is formatted"
