#!/usr/bin/env bash
# Sets up, builds and runs every test, the database tests on SQLite and on a PostgreSQL
# server that it starts for the run (KELVANE_PG_SKIP=1 skips the PostgreSQL cases). With
# --sanitize: a separate build of the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

"./tools/setup.sh"

build=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  flags=(-DKELVANE_SANITIZE=ON -DKELVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  # Leaks are errors; tools/lsan.supp names the few a system library keeps to the end.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

# A PostgreSQL server of the run's own for the tests on both engines, stopped at the end.
if [ -z "${KELVANE_PG_CLUSTER:-}" ] && [ "${KELVANE_PG_SKIP:-}" != 1 ]; then
  # In /tmp: the server's user must reach it, and the socket's path must stay short.
  cluster="$(mktemp -u /tmp/kelvane-pg-XXXXXX)"
  trap './tools/pg-cluster.sh stop "$cluster"' EXIT
  ./tools/pg-cluster.sh start "$cluster" $$ >/dev/null
  export KELVANE_PG_CLUSTER="$cluster"
fi
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
