#!/usr/bin/env bash
# A private print scheduler for the view suite's X server pass (ctest's printer fixture): cupsd
# with its own configuration, listening only on its own socket (no network port, not the
# machine's own socket), with one PDF-writing queue "QVPDF" (cups-pdf) that writes into DIR/out and
# keeps every spooled document in DIR/spool. Clients reach it with CUPS_SERVER=<the socket>, which
# DIR/server names while the scheduler runs. Its filters run as the user lp, which may not enter
# DIR (a checkout in a home or a temporary folder of mode 0700), and a local socket's name is
# short: the socket and every folder the filters read or write (the configuration with the
# queue's description, the spool, the temporary and cache folders) lie in a short private folder
# under /tmp that DIR/private names; DIR/spool leads there.
#   cupsd.sh start DIR   starts the scheduler and sets up the queue (accepting, default paper A4)
#   cupsd.sh stop DIR    stops the scheduler that `start` left in DIR and removes the queue's
#                        settings file from /etc/cups
# Run by a user other than root, `start` starts nothing and leaves DIR/unavailable saying so.
# The PDF writer reads its settings only from /etc/cups/cups-pdf-<instance>.conf: the instance is
# named after DIR, so two build folders never share one, and its file lives only while the
# scheduler does.
set -euo pipefail

command="$1"
dir="$(mkdir -p "$2" && cd "$2" && pwd)"
instance="qv$(printf '%s' "$dir" | md5sum | cut -c1-10)"
instance_conf="/etc/cups/cups-pdf-$instance.conf"
queue=QVPDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# shellcheck source=own_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/own_process.sh"

stop_server() {
  stop_own_process "$dir/pid" cupsd 100
  rm -f "$instance_conf" "$dir/server" "$dir/unavailable"
  remove_private_folder "$dir/private"
}

fail() {
  fail_with_log cupsd.sh "$dir/log/error_log" "$@"
}

case "$command" in
  start)
    stop_server  # a scheduler a broken run left behind
    for tool in cupsd lpadmin lpstat cupsaccept cupsenable; do
      command -v "$tool" >/dev/null || { PATH="$PATH:/usr/sbin"; command -v "$tool" >/dev/null; } ||
        fail "$tool is not installed (cups, cups-client, cups-bsd): run scripts/setup.sh"
    done
    # The PDF writer runs only as root, and reads its settings only from /etc/cups. For another
    # user there is no queue: DIR/unavailable says why, and the tests that print to the queue
    # skip with that reason; every other test of the pass runs, without a printer.
    if [ "$(id -u)" -ne 0 ]; then
      echo "the PDF queue's writer (cups-pdf) runs only as root: run the X server pass as root to print" \
        >"$dir/unavailable"
      cat "$dir/unavailable"
      exit 0
    fi
    [ -x /usr/lib/cups/backend/cups-pdf ] && [ -f "$ppd" ] ||
      fail "the PDF writer is not installed (printer-driver-cups-pdf): run scripts/setup.sh"
    private="$(mktemp -d /tmp/qv-cups.XXXXXX)"
    echo "$private" >"$dir/private"
    socket="$private/cups.sock"
    rm -rf "$dir/spool" "$dir/log" "$dir/out"
    mkdir -p "$private/etc/ppd" "$private/spool" "$private/tmp" "$private/cache" "$private/state" "$private/pdf-spool" \
      "$dir/log" "$dir/out"
    ln -s "$private/spool" "$dir/spool"
    chmod 0755 "$private" "$private/etc" "$private/cache" "$private/state" "$dir" "$dir/log"
    chmod 0777 "$dir/out" "$private/pdf-spool"
    chmod 1777 "$private/tmp"
    chown root:lp "$private/spool" && chmod 0710 "$private/spool"
    cat >"$private/etc/cups-files.conf" <<EOF
ServerRoot $private/etc
RequestRoot $private/spool
TempDir $private/tmp
CacheDir $private/cache
StateDir $private/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $private/printcap
User lp
Group lp
SystemGroup root
Sandboxing Relaxed
EOF
    cat >"$private/etc/cupsd.conf" <<EOF
Listen $socket
Browsing Off
BrowseLocalProtocols none
WebInterface No
LogLevel info
PreserveJobFiles Yes
PreserveJobHistory Yes
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$instance_conf" <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $private/pdf-spool
Log $dir/log
UserUMask 0000
LogType 3
EOF
    # Detached, its output in a log: ctest waits for every process holding the test's output.
    setsid cupsd -f -c "$private/etc/cupsd.conf" -s "$private/etc/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/pid"
    export CUPS_SERVER="$socket"
    for _ in $(seq 100); do
      [ -S "$socket" ] && lpstat -r >/dev/null 2>&1 && break
      kill -0 "$(cat "$dir/pid")" 2>/dev/null || fail "cupsd did not start"
      sleep 0.1
    done
    lpstat -r >/dev/null 2>&1 || fail "cupsd does not answer on $socket"
    lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" -o PageSize=A4 || fail "lpadmin could not add the queue"
    lpadmin -d "$queue" || fail "lpadmin could not make the queue the default"
    cupsenable "$queue" && cupsaccept "$queue" || fail "the queue does not take jobs"
    echo "$socket" >"$dir/server"
    echo "cupsd on $socket, queue $queue writing into $dir/out"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: cupsd.sh start|stop DIR" >&2
    exit 2
    ;;
esac
