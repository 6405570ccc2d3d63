#!/usr/bin/env bash
# A private accessibility bus for the screen-reader tests: a session bus of its own (dbus-daemon)
# and on it the accessibility bus's launcher (at-spi-bus-launcher), which starts the accessibility
# bus and, on the first call, its registry (at-spi2-registryd). Nothing reaches the machine's or
# the user's own buses, nor the X server's root window (the launcher runs without a display): a
# program finds the accessibility bus only through DBUS_SESSION_BUS_ADDRESS=$(cat DIR/address).
# The launcher is told a screen reader is on, as a screen reader tells it on a desktop, which is
# what makes the toolkit switch its bridge on.
#   atspi.sh start DIR   starts the session bus and the launcher, waits until the launcher answers,
#                        and writes the session bus's address into DIR/address
#   atspi.sh stop DIR    stops what `start` left in DIR: the launcher (which ends the accessibility
#                        bus and its registry), then the session bus
set -euo pipefail

command="$1"
dir="$(mkdir -p "$2" && cd "$2" && pwd)"

# shellcheck source=own_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/own_process.sh"

stop_server() {
  stop_own_process "$dir/launcher.pid" at-spi-bus-laun 50
  stop_own_process "$dir/bus.pid" dbus-daemon 50
  rm -f "$dir/address"
  remove_private_folder "$dir/runtime"
}

fail() {
  fail_with_log atspi.sh "$dir/atspi.log" "$@"
}

case "$command" in
  start)
    stop_server  # buses a broken run left behind
    for tool in dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
      command -v "$tool" >/dev/null ||
        fail "$tool is not installed (dbus-daemon, dbus-bin, at-spi2-core): run scripts/setup.sh"
    done
    # The buses' sockets go into a short private folder of their own: a build folder's path may be
    # too long for a local socket.
    runtime="$(mktemp -d /tmp/qv-atspi.XXXXXX)"
    echo "$runtime" >"$dir/runtime"
    chmod 0700 "$runtime"
    cat >"$dir/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$runtime/session</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    : >"$dir/atspi.log"
    # Detached, its output in a log: ctest waits for every process holding the test's output.
    setsid dbus-daemon --config-file="$dir/session.conf" --nofork --nopidfile \
      </dev/null >>"$dir/atspi.log" 2>&1 &
    echo $! >"$dir/bus.pid"
    address="unix:path=$runtime/session"
    for _ in $(seq 100); do
      [ -S "$runtime/session" ] && break
      kill -0 "$(cat "$dir/bus.pid")" 2>/dev/null || fail "dbus-daemon did not start"
      sleep 0.1
    done
    # The launcher keeps its accessibility bus beside the session bus, sets no property on any X
    # server, and keeps its settings in memory.
    (
      unset DISPLAY WAYLAND_DISPLAY
      export DBUS_SESSION_BUS_ADDRESS="$address" XDG_RUNTIME_DIR="$runtime" GSETTINGS_BACKEND=memory
      exec setsid /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 --screen-reader=1 \
        </dev/null >>"$dir/atspi.log" 2>&1
    ) &
    echo $! >"$dir/launcher.pid"
    for _ in $(seq 100); do
      if DBUS_SESSION_BUS_ADDRESS="$address" dbus-send --session --print-reply --dest=org.a11y.Bus \
        /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
        echo "$address" >"$dir/address"
        echo "accessibility bus through the session bus $address"
        exit 0
      fi
      kill -0 "$(cat "$dir/launcher.pid")" 2>/dev/null || fail "at-spi-bus-launcher did not start"
      sleep 0.1
    done
    fail "at-spi-bus-launcher does not answer on $address"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: atspi.sh start|stop DIR" >&2
    exit 2
    ;;
esac
