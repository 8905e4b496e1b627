#!/usr/bin/env bash
# Sets up, builds and starts Kelvane on the demo database.
set -euo pipefail
cd "$(dirname "$0")/.."

"./tools/setup.sh"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target kelvane

if [ -x tools/make-demo.sh ]; then
  ./tools/make-demo.sh demo
  cd demo
fi
exec ../build/app/kelvane "$@"
