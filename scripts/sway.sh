#!/usr/bin/env bash
# A private Wayland compositor for the Wayland pass (ctest's wayland fixture): sway, headless (no
# screen, no input devices, drawn by the processor), without an X server, in a runtime folder of
# its own. sway refuses to run as root: started by root it runs as an unprivileged user
# (QV_WAYLAND_USER, default nobody), as must every client of it (Quorvex, wtype, swaymsg, the
# tests' pointer); started by another user it runs as that user. A `wtype` sleeping for the whole
# run keeps a keyboard on the seat between the tests' key presses.
# The build folder may lie where the compositor's user cannot enter (a checkout in a home or a
# temporary folder of mode 0700): its configuration and the programs its user runs are copied
# into a folder of their own under /tmp that every user may read.
#   sway.sh start DIR [PROGRAM...]   starts the compositor; DIR/runtime names its runtime folder
#                       (the clients' XDG_RUNTIME_DIR, the display "wayland-1" and the command
#                       socket in it), DIR/user the user's numeric "uid:gid", DIR/programs the
#                       folder with the copies of the PROGRAMs, each under its own name
#   sway.sh stop DIR    stops what `start` left in DIR and removes the runtime and program folders
set -euo pipefail

command="$1"
dir="$(mkdir -p "$2" && cd "$2" && pwd)"
user="${QV_WAYLAND_USER:-nobody}"

# shellcheck source=own_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/own_process.sh"

stop_server() {
  stop_own_process "$dir/keeper.pid" wtype 50
  stop_own_process "$dir/pid" sway 50
  remove_private_folder "$dir/runtime"
  remove_private_folder "$dir/programs"
  rm -f "$dir/user"
}

fail() {
  fail_with_log sway.sh "$dir/sway.log" "$@"
}

# start_as_user [VAR=VALUE...] COMMAND...: becomes COMMAND, run as the user with the runtime folder,
# nothing else of this environment and the variables given; for a background job, whose process
# id is then the command's.
start_as_user() {
  local become=()
  [ "$(id -u)" -eq 0 ] && become=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
  exec "${become[@]}" env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" "$@"
}

case "$command" in
  start)
    stop_server  # a compositor a broken run left behind
    for tool in sway swaymsg wtype setpriv; do
      command -v "$tool" >/dev/null || fail "$tool is not installed (sway, wtype): run scripts/setup.sh"
    done
    if [ "$(id -u)" -eq 0 ]; then
      uid="$(id -u "$user")" && gid="$(id -g "$user")" || fail "no user $user to run the compositor as"
    else
      uid="$(id -u)" gid="$(id -g)"
    fi
    programs="$(mktemp -d /tmp/qv-sway-programs.XXXXXX)"
    echo "$programs" >"$dir/programs"
    chmod 0755 "$programs"
    for program in "${@:3}"; do
      cp "$program" "$programs/" || fail "cannot copy $program for the compositor's user"
      chmod 0755 "$programs/$(basename "$program")"
    done
    # A short private folder: the display's socket path must fit a local socket's name.
    runtime="$(mktemp -d /tmp/qv-sway.XXXXXX)"
    echo "$runtime" >"$dir/runtime"
    chown "$uid:$gid" "$runtime"
    chmod 0700 "$runtime"
    cat >"$programs/sway.conf" <<EOF
xwayland disable
output HEADLESS-1 mode 1920x1080 position 0 0
focus_follows_mouse no
EOF
    chmod 0644 "$programs/sway.conf"
    # Detached, its output in a log: ctest waits for every process holding the test's output.
    start_as_user WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
      setsid sway -c "$programs/sway.conf" </dev/null >"$dir/sway.log" 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 300); do
      if [ -S "$runtime/wayland-1" ] && compgen -G "$runtime/sway-ipc.*.sock" >/dev/null; then
        start_as_user WAYLAND_DISPLAY=wayland-1 setsid wtype -s 86400000 </dev/null >>"$dir/sway.log" 2>&1 &
        echo $! >"$dir/keeper.pid"
        echo "$uid:$gid" >"$dir/user"
        echo "sway on $runtime/wayland-1"
        exit 0
      fi
      kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
      sleep 0.1
    done
    fail "sway did not start"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: sway.sh start DIR [PROGRAM...] | stop DIR" >&2
    exit 2
    ;;
esac
