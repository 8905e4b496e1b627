#!/usr/bin/env bash
# Sets up, builds and starts Kelvane on the demo database (made in demo/ when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

"./tools/setup.sh"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target kelvane

./tools/make-demo.sh demo
cd demo
exec "$root/build/app/kelvane" "$@"
