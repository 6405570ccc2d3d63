#!/usr/bin/env python3
"""The program at rest, measured from outside: CPU time and X requests while nothing happens.

Starts the program under its own Xvfb (no window manager), waits until its main window has the
keyboard and start-up is over, then for SECONDS seconds touches nothing and counts: the CPU time of
the program and of the X server (the scheduler's own nanosecond counts) and every request each
client sends the server (through the server's RECORD extension, so nothing stands between the
program and the server). Prints the CPU time as a share of one core, the requests per second and the
most frequent request codes. At rest the main loop passes ten times a second (the pointer hints'
timers) until both hints are done.

Usage: idle_probe.py BINARY WORKDIR [--seconds 30]
WORKDIR as for key_to_pixels.py. Needs Xvfb, xdotool, libX11 and libXtst (RECORD lives there).
"""
import argparse, time

from x_probe import RequestCounter, Session, cpu_ns

ap = argparse.ArgumentParser()
ap.add_argument("binary"); ap.add_argument("workdir")
ap.add_argument("--seconds", type=float, default=30.0)
a = ap.parse_args()

with Session(a.binary, a.workdir) as s:
    s.focus_main_window()
    time.sleep(2.0)                           # the focus change and its repaints settle
    counter = RequestCounter(s.display)
    prog0, server0, t0 = cpu_ns(s.prog.pid), cpu_ns(s.xvfb.pid), time.perf_counter()
    while time.perf_counter() - t0 < a.seconds:
        time.sleep(0.25)
        counter.take()
    elapsed = time.perf_counter() - t0
    prog, server = cpu_ns(s.prog.pid) - prog0, cpu_ns(s.xvfb.pid) - server0
    counter.close()
    top = sorted(counter.by_opcode.items(), key=lambda kv: -kv[1])[:5]
    print(f"idle {elapsed:.1f} s: program {prog / elapsed / 1e7:.3f} % of a core, X server "
          f"{server / elapsed / 1e7:.3f} %; {counter.total() / elapsed:.1f} X requests a second "
          f"(by request code: {', '.join(f'{op}: {n}' for op, n in top) or 'none'})")
