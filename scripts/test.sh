#!/usr/bin/env bash
# Builds everything in build/ and runs every test, each test its own ctest test, several at a
# time. Arguments go to ctest (e.g. `-R Groups`, `--rerun-failed`, `-L model`). The exit code is
# ctest's; a selection that finds no test fails too (a mistyped -R is no green run).
# QUORVEX_TEST_JOBS: how many at a time (default: the number of processors).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(bash "$repo/scripts/build.sh" | tail -n 1)"

cd "$build"
set +e
ctest --output-on-failure --no-tests=error --timeout 900 --parallel "${QUORVEX_TEST_JOBS:-$(nproc)}" "$@"
status=$?
set -e
exit "$status"
