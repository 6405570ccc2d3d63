#!/usr/bin/env bash
# Installs what is missing, configures and builds. Arguments: the targets (none = everything).
# Prints the build folder on its last line.
#   QUORVEX_BUILD_DIR   the build folder (default build/), e.g. to keep several builds apart
#   QUORVEX_CMAKE_ARGS  options for CMake, e.g. "-DQV_WERROR=ON" or "-DQV_SANITIZE=ON"; they stay
#                       in the folder's cache
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$repo/build}"
read -r -a options <<<"${QUORVEX_CMAKE_ARGS:-}"

bash "$repo/scripts/setup.sh" >&2

if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$build" "${options[@]}" >/dev/null
else
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
fi
if [ "$#" -gt 0 ]; then
  cmake --build "$build" --target "$@" >&2
else
  cmake --build "$build" >&2
fi
echo "$build"
