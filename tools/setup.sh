#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kelvane needs.
# Idempotent; works as root, or as a normal user through sudo.
set -euo pipefail

packages=(
  # compiler and build (pkg-config finds libcanberra)
  build-essential g++ cmake pkg-config
  # the tests
  libgtest-dev
  # windows, text, moc and rcc
  qt6-base-dev qt6-base-dev-tools
  # JPEG pictures, the SQLite engine; the sqlite3 command line for the demo database
  libjpeg62-turbo-dev libsqlite3-dev sqlite3
  # the PostgreSQL engine (libpq) and the private server of the tests and benchmarks
  libpq-dev postgresql
  # event sounds (libcanberra; ALSA's error handler, to keep a missing device quiet)
  libcanberra-dev libasound2-dev
  # the forms' fonts; DejaVu for the picture scripts
  fonts-liberation fonts-dejavu-core fontconfig
  # the picture and fixture scripts; screenshots of the X server test
  imagemagick python3
  # a real X server for the grid's test and the benchmark of a run; input sent through it
  xvfb xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: packages missing (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
