#!/usr/bin/env bash
# Installs what is missing, configures and builds. Arguments: the targets (none = everything).
# Prints the build folder on its last line.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$repo/build}"   # overridable, e.g. to keep several builds apart

bash "$repo/scripts/setup.sh" >&2

if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" >/dev/null
else
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if [ "$#" -gt 0 ]; then
  cmake --build "$build" --target "$@" >&2
else
  cmake --build "$build" >&2
fi
echo "$build"
