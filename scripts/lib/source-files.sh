# shellcheck shell=bash
# Sourced by the checks of the sources: cpp_sources prints every C++ source
# and header of the project, NUL-separated, relative to the root (the current
# folder): the files git tracks in a checkout, else every such file outside
# the build folders (a tree unpacked from an archive). Fails when the files
# cannot be listed, so that a check never passes over nothing.
cpp_sources() {
  if [ -d .git ] || [ -f .git ]; then
    command -v git >/dev/null || { echo "git is needed to list the sources (scripts/install-deps.sh installs it)" >&2; return 1; }
    git ls-files -z '*.cpp' '*.h'
  else
    find . \( -path './build*' -o -path './.git' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0 |
      sed -z 's|^\./||'
  fi
}
