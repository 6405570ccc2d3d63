#!/usr/bin/env bash
# Builds Quorvex and starts it in its working folder.
#
#   QUORVEX_HOME         the working folder, the program's current folder (default: ~/Quorvex).
#                        The spare settings templates lie in it, the settings in its XR_SYSTEM
#                        folder and, unless another data folder is chosen, the results in Zornak_F.
#   QUORVEX_SYSTEM_ROOT  the folder that stands for the system folders: media/ holds the wave
#                        sounds offered for counting, TEMP/ the scratch files
#                        (default: ~/.local/share/quorvex-system).
#
# Files we ship are copied only where no file of that name exists: a laboratory's own settings,
# sounds and texts are never overwritten.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(bash "$repo/scripts/build.sh" quorvex zivedo | tail -n 1)"

# Copies every file of folder $1 into folder $2 where $2 has nothing of that name yet.
copy_missing() {
  local from="$1" to="$2" f
  mkdir -p "$to"
  for f in "$from"/*; do
    [ -f "$f" ] || continue
    if [ ! -e "$to/$(basename "$f")" ]; then
      cp "$f" "$to/"
    fi
  done
}

work="${QUORVEX_HOME:-$HOME/Quorvex}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
copy_missing "$repo/resources/templates" "$work"
copy_missing "$repo/resources/xr_system" "$work/XR_SYSTEM"

system_root="${QUORVEX_SYSTEM_ROOT:-$HOME/.local/share/quorvex-system}"
mkdir -p "$system_root"
system_root="$(cd "$system_root" && pwd)"
copy_missing "$repo/resources/media" "$system_root/media"
mkdir -p "$system_root/TEMP"

export QUORVEX_SYSTEM_ROOT="$system_root"
export QUORVEX_PROGRAM_DIR="$build"
cd "$work"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null 2>&1; then
    echo "run.sh: no display found; starting Quorvex on a virtual screen (xvfb-run)" >&2
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/quorvex" "$@"
  fi
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "Start it on a virtual screen instead:" >&2
  echo "  cd \"$work\" && QUORVEX_SYSTEM_ROOT=\"$system_root\" QUORVEX_PROGRAM_DIR=\"$build\" \\" >&2
  echo "    xvfb-run -a -s \"-screen 0 1280x1024x24\" \"$build/quorvex\"" >&2
  exit 1
fi
exec "$build/quorvex" "$@"
