#!/usr/bin/env bash
# Builds everything in build/ and runs every test. The exit code is ctest's.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(bash "$repo/scripts/build.sh" | tail -n 1)"

cd "$build"
set +e
ctest --output-on-failure --timeout 900
status=$?
set -e
exit "$status"
