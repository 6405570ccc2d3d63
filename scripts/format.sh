#!/usr/bin/env bash
# Formats the C++ sources (src/, tests/, bench/) with clang-format and the repository's
# .clang-format.
#   format.sh            formats the files in place
#   format.sh --check    changes nothing; lists the files that differ and exits 1 if any do
#   format.sh [--check] FILE...   only these files
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi

clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "format.sh: $clang_format not found (apt-get install clang-format)" >&2
  exit 2
fi

if [ "$#" -gt 0 ]; then
  files=("$@")
else
  # Captured first: a failure inside a process substitution would go unnoticed even under set -e,
  # and an empty list would pass the check without looking at a single file.
  if ! listed="$(git ls-files -- 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp' 'bench/*.hpp')"; then
    echo "format.sh: git ls-files failed in $repo; cannot tell which files to format" >&2
    exit 2
  fi
  mapfile -t files <<<"$listed"
  if [ -z "$listed" ]; then
    echo "format.sh: git lists no C++ sources under src/, tests/ or bench/ in $repo" >&2
    exit 2
  fi
fi

if [ "$check" -eq 0 ]; then
  "$clang_format" -i --style=file "${files[@]}"
  exit 0
fi

unformatted=0
for f in "${files[@]}"; do
  if ! "$clang_format" --style=file "$f" | cmp -s - "$f"; then
    echo "$f"
    unformatted=1
  fi
done
if [ "$unformatted" -ne 0 ]; then
  echo "format.sh: the files above are not formatted; run scripts/format.sh" >&2
fi
exit "$unformatted"
