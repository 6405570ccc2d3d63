#!/usr/bin/env bash
# A private sound server for the sound tests: PulseAudio with its own runtime folder and home in
# DIR, one null output "qvnull" (its monitor "qvnull.monitor" can be recorded), reachable only
# through the socket DIR/native (no network port, not the user's own server). Clients reach it with
# PULSE_SERVER=unix:DIR/native.
#   pulseaudio.sh start DIR   starts the server and waits until it answers
#   pulseaudio.sh stop DIR    stops the server that `start` left in DIR
set -euo pipefail

command="$1"
dir="$(mkdir -p "$2" && cd "$2" && pwd)"
export XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir/home" PULSE_SERVER="unix:$dir/native"
# No session bus and no X server for it: it would otherwise start a bus of its own through the
# test's X server.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-bus"
unset DISPLAY

# shellcheck source=own_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/own_process.sh"

stop_server() {
  stop_own_process "$dir/pid" pulseaudio 100
  rm -f "$dir/native"
}

fail() {
  fail_with_log pulseaudio.sh "$dir/pulseaudio.log" "$@"
}

case "$command" in
  start)
    stop_server  # a server a broken run left behind
    for tool in pulseaudio pactl parec paplay; do
      command -v "$tool" >/dev/null || fail "$tool is not installed (pulseaudio, pulseaudio-utils): run scripts/setup.sh"
    done
    mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
    chmod 0700 "$XDG_RUNTIME_DIR"
    # Detached, its output in a log: ctest waits for every process holding the test's output.
    setsid pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
      -L "module-null-sink sink_name=qvnull rate=44100 channels=1" \
      -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
      </dev/null >"$dir/pulseaudio.log" 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 300); do
      [ -S "$dir/native" ] && pactl info >/dev/null 2>&1 && break
      kill -0 "$(cat "$dir/pid")" 2>/dev/null || fail "pulseaudio did not start"
      sleep 0.1
    done
    pactl info >/dev/null 2>&1 || fail "pulseaudio does not answer on $dir/native"
    echo "pulseaudio on $dir/native"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: pulseaudio.sh start|stop DIR" >&2
    exit 2
    ;;
esac
