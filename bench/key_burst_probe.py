#!/usr/bin/env python3
"""A burst of key presses, measured from outside the program as the operator sees it.

Starts the program under its own Xvfb (no window manager), sends PRESSES presses of "1" through
XTEST, GAP seconds apart, and polls the X server's framebuffer over item 1's count field the whole
time. Then, as a reference, it sends the same number of presses of "2" slowly (each shown before the
next) and compares item 2's count field with item 1's: the same pixels mean the same count, so every
key of the burst counted. Prints how many pixel changes the burst caused and how long after the last
press the field showed its final count. Exits 1 when the burst showed nothing or its count differs
from the reference's.

Usage: key_burst_probe.py BINARY WORKDIR [--presses 20] [--gap 0.03]
WORKDIR must hold the shipped templates (where "1" adds to item 1 and "2" to item 2) and no counts.
Needs Xvfb, xdotool, libX11 and libXtst.
"""
import argparse, sys, time

from x_probe import Session

ap = argparse.ArgumentParser()
ap.add_argument("binary"); ap.add_argument("workdir")
ap.add_argument("--presses", type=int, default=20); ap.add_argument("--gap", type=float, default=0.03)
a = ap.parse_args()

with Session(a.binary, a.workdir) as x:
    ox, oy = x.focus_main_window()

    def snap(item):                           # the item's count field, 49 x 21, in the first row
        return x.count_field(ox + 35 + 119 * (item - 1), oy + 322)

    press = x.press

    # The burst on item 1, watching its field all along.
    shown = snap(1)
    changes = []
    start = time.perf_counter()
    last_press = start
    for n in range(a.presses):
        due = start + n * a.gap
        while time.perf_counter() < due:
            s = snap(1)
            if s != shown:
                shown = s; changes.append(time.perf_counter())
        last_press = time.perf_counter()
        press("1")
    while time.perf_counter() - last_press < 2.0:
        s = snap(1)
        if s != shown:
            shown = s; changes.append(time.perf_counter())
    final_burst = shown
    late = (changes[-1] - last_press) * 1000 if changes else float("inf")

    # The reference: the same number of presses of item 2, each shown before the next.
    for _ in range(a.presses):
        before = snap(2)
        t0 = time.perf_counter()
        press("2")
        while snap(2) == before and time.perf_counter() - t0 < 2.0:
            pass
        time.sleep(0.05)
    time.sleep(0.3)
    counted = snap(2) == final_burst
    if not changes:
        verdict = "THE BURST SHOWED NOTHING"
    elif counted:
        verdict = "every key counted"
    else:
        verdict = "COUNT DIFFERS from the slow reference"
    print(f"burst of {a.presses} keys {a.gap * 1000:.0f} ms apart: {len(changes)} changes of the field, "
          f"the last {late:.1f} ms after the last press; {verdict}")
sys.exit(0 if changes and counted else 1)
