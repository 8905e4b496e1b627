#!/usr/bin/env bash
# Makes a demo installation in <folder>: the database hotel.db from tools/seed.sql, the
# hotel directory hotel/ (recorded in the client table) and the alias file ads.ini.
# Whatever already exists is left alone.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 <folder>" >&2
  exit 2
fi
seed="$(cd "$(dirname "$0")" && pwd)/seed.sql"
command -v sqlite3 >/dev/null || { echo "make-demo: sqlite3 is missing (run tools/setup.sh)" >&2; exit 1; }

mkdir -p "$1/hotel"
folder="$(cd "$1" && pwd)"
db="$folder/hotel.db"

if [ ! -e "$db" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  sqlite3 -bail "$work/hotel.db" <"$seed"
  # The hotel directory reaches SQL as file content, never as SQL text.
  printf '%s' "$folder/hotel" >"$work/hoteldir"
  (cd "$work" && sqlite3 -bail hotel.db \
    "UPDATE Mandant SET HotelVerzeichnis = CAST(readfile('hoteldir') AS TEXT);")
  mv "$work/hotel.db" "$db.part"
  mv "$db.part" "$db"
fi

if [ ! -e "$folder/ads.ini" ]; then
  # A relative database path counts from the folder of the alias file.
  printf '[Databases]\nHotel=hotel.db\n' >"$folder/ads.ini.part"
  mv "$folder/ads.ini.part" "$folder/ads.ini"
fi
