#!/usr/bin/env bash
# Builds everything in build/ and runs every test. The exit code is ctest's.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$repo/build}"   # overridable, e.g. to keep several builds apart

bash "$repo/scripts/setup.sh"

if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" >/dev/null
else
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build"

cd "$build"
set +e
ctest --output-on-failure --timeout 900
status=$?
set -e
exit "$status"
