#!/usr/bin/env bash
# Installs the Debian packages Veldrin needs to build, run and test, when any is
# missing. Debian's own archive is the only source.
set -euo pipefail

packages=(
  # build; git lists the sources for the format and include checks
  build-essential cmake pkg-config git
  # game
  libsdl2-dev libgl-dev libglu1-mesa-dev libmikmod-dev libasound2-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
  # dialogs
  libfltk1.3-dev
  # score server: its HTTP layer on Boost.Asio and Beast (header-only), SQLite
  libboost1.81-dev libsqlite3-dev
  # data generation: a font with the Chinese signs of the honour tiles
  fonts-wqy-zenhei
  # packaging: dpkg-shlibdeps and dpkg-buildflags, CPack's file type probe,
  # and the checkers of the packages and their desktop files
  dpkg-dev file lintian desktop-file-utils appstream
  # tests and benchmarks
  libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-apps x11-utils
  imagemagick sox strace clang-format
  # score server tests and benchmark: a client, a browser, a load generator and
  # a reference web server
  curl chromium wrk nginx-light
  # a second process holding an SQLite file's write lock in the server's tests
  sqlite3
  # score server on PostgreSQL, the PostgreSQL 15 its tests start, and what
  # the test of its deployment folder checks the unit and the site with
  libpqxx-dev postgresql systemd openssl
  # sanitizer build and fuzz targets: clang with its sanitizer and libFuzzer runtimes
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
