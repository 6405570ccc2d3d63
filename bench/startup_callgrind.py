#!/usr/bin/env python3
"""Start-up to the first counted key in instructions: the program run under callgrind on an X server
of its own, "1" pressed into its main window until item 1's count field differs from item 2's, and
the profile dumped at that moment (`callgrind_control -d`). Instruction counts do not move with
the load of a shared machine as CPU times do; compare two builds by them, then read the CPU time
with startup_probe.py.

Usage: startup_callgrind.py BINARY WORKDIR OUT
WORKDIR is laid out as for the other probes (bench/README.md) and copied, so no count is carried
over; the profile is OUT.1 (`callgrind_annotate --inclusive=yes OUT.1`). Needs valgrind, Xvfb,
xdotool, libX11 and libXtst. Takes some twenty seconds.
"""
import os, shutil, subprocess, sys, tempfile, time

from startup_probe import until_first_count


def main(binary, workdir, out):
    tmp = tempfile.mkdtemp(prefix="qv-callgrind-")
    try:
        work = os.path.join(tmp, "work")
        shutil.copytree(workdir, work)

        def dump(prog, t0, still_counted):
            subprocess.run(["callgrind_control", "-d", str(prog.pid)], capture_output=True)
            time.sleep(2)                     # the dump written before the program is ended
            return True

        until_first_count(["valgrind", "--tool=callgrind", f"--callgrind-out-file={os.path.abspath(out)}", os.path.abspath(binary)],
                          work, "Quorvex", dump, limit_s=300, pause_s=0.1)
        print(f"dumped at the first counted key: {out}.1")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
