# Sourced by the scripts that start a private server for the tests (xvfb.sh, cupsd.sh, atspi.sh,
# pulseaudio.sh).
#
# stop_own_process PIDFILE COMMAND TENTHS
#   Stops the process whose id PIDFILE holds, only while that id still belongs to COMMAND (an id
#   the system gave to another program since is left alone), waits up to TENTHS tenths of a
#   second for it to end, kills it outright if it has not, and removes PIDFILE. Without PIDFILE it
#   does nothing.
stop_own_process() {
  local pidfile="$1" command="$2" tenths="$3" pid
  [ -f "$pidfile" ] || return 0
  pid="$(cat "$pidfile")"
  if [ "$(ps -o comm= -p "$pid" 2>/dev/null)" = "$command" ]; then
    kill "$pid"
    for _ in $(seq "$tenths"); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  fi
  rm -f "$pidfile"
}

# remove_private_folder FILE
#   Removes the private folder whose path FILE holds (a short folder under /tmp for a server's
#   socket), and FILE. Without FILE it does nothing.
remove_private_folder() {
  local file="$1"
  [ -f "$file" ] || return 0
  rm -rf "$(cat "$file")"
  rm -f "$file"
}

# fail_with_log SCRIPT LOG MESSAGE...
#   Says MESSAGE as SCRIPT's, shows the end of the server's LOG, stops the server (the calling
#   script's stop_server) and ends the script.
fail_with_log() {
  local script="$1" log="$2"
  shift 2
  echo "$script: $*" >&2
  [ -f "$log" ] && tail -n 30 "$log" >&2
  stop_server
  exit 1
}
