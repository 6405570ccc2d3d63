#!/usr/bin/env bash
# clang-tidy (the bugprone and performance checks of .clang-tidy) over the C++ sources that recent
# commits changed; any finding fails. A changed header brings the source of the same name with it.
#   QUORVEX_TIDY_BASE   the commit to compare with (default: ten commits back, or the first commit)
#   QUORVEX_BUILD_DIR   the build folder whose compile_commands.json is used (default build/)
# clang-tidy reads GCC's command lines: GCC-only warning options (-Wno-restrict) are unknown to it,
# so that one warning is ignored rather than reported.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUORVEX_BUILD_DIR:-$repo/build}"
cd "$repo"

base="${QUORVEX_TIDY_BASE:-}"
if [ -z "$base" ]; then
  if git rev-parse -q --verify HEAD~10 >/dev/null; then
    base=HEAD~10
  else
    base="$(git rev-list --max-parents=0 HEAD | tail -n 1)"
  fi
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy.sh: no $build/compile_commands.json; build first (scripts/build.sh)" >&2
  exit 2
fi

mapfile -t changed < <(git diff --name-only --diff-filter=AMR "$base" HEAD -- src tests bench)
files=()
for f in "${changed[@]}"; do
  case "$f" in
    *.cpp) [ -f "$f" ] && files+=("$f") ;;
    *.hpp) [ -f "${f%.hpp}.cpp" ] && files+=("${f%.hpp}.cpp") ;;
  esac
done
if [ "${#files[@]}" -eq 0 ]; then
  echo "tidy.sh: no C++ source changed since $base"
  exit 0
fi
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
echo "tidy.sh: ${#files[@]} sources changed since $base"
# clang-tidy counts the warnings it suppressed in system headers on stderr, one line a file: noise.
printf '%s\n' "${files[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
    --extra-arg=-Wno-unknown-warning-option 2> >(grep -v ' warnings generated\.$' >&2)
