#!/usr/bin/env bash
# One Xvfb server for the view suite's X server pass (ctest's x11 fixture), or for a test that
# needs a screen of another size.
#   xvfb.sh start DIR [WxH]   starts a server on a free display (screen 1280x1024 unless given);
#                             DIR/display holds its number
#   xvfb.sh stop DIR          stops the server that `start` left in DIR
set -euo pipefail

command="$1"
dir="$2"
size="${3:-1280x1024}"
if ! [[ "$size" =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "xvfb.sh: the screen size is WIDTHxHEIGHT, not '$size'" >&2
  exit 2
fi
mkdir -p "$dir"

# shellcheck source=own_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/own_process.sh"

stop_server() {
  stop_own_process "$dir/pid" Xvfb 50
  rm -f "$dir/display"
}

case "$command" in
  start)
    stop_server  # a server a broken run left behind
    : >"$dir/display.new"
    # Detached, its output in a log: ctest waits for every process holding the test's output.
    setsid Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp \
      3>"$dir/display.new" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 300); do
      if grep -q '^[0-9][0-9]*$' "$dir/display.new"; then
        mv "$dir/display.new" "$dir/display"
        echo "Xvfb on :$(cat "$dir/display")"
        exit 0
      fi
      kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
      sleep 0.1
    done
    echo "xvfb.sh: Xvfb did not start; its log:" >&2
    cat "$dir/xvfb.log" >&2
    stop_server
    exit 1
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: xvfb.sh start|stop DIR" >&2
    exit 2
    ;;
esac
