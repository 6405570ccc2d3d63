#!/usr/bin/env python3
"""A name search over many stored results, measured from outside the program as the operator sees it.

Writes RECORDS results into WORKDIR's result file (one of them, record 17, named "Needle"; the rest
"Patient N"), starts the program under its own Xvfb (no window manager), opens the result window with
its OPEN button and then, SEARCHES times, searches twice: types the name into the search field and
presses Enter, and types it again and clicks Search (the pointer rests on the button before the
click). After each it polls the framebuffer over the top rows of the result list until they stop
changing (the list repainted with the one hit), then Reset and the full list again. Prints, for
Enter and for the click, each search's time from the key or the button going down to the last
change of the list, and the program's CPU time for it. Exits 1 when a search showed nothing.

Usage: search_probe.py BINARY WORKDIR [--records 9999] [--searches 3] [--sound]
WORKDIR as for key_to_pixels.py; its "Zornak_F" folder is written. Needs Xvfb, xdotool, libX11 and
libXtst.
"""
import argparse, os, statistics, sys, time

from x_probe import Session, cpu_ns

ap = argparse.ArgumentParser()
ap.add_argument("binary"); ap.add_argument("workdir")
ap.add_argument("--records", type=int, default=9999); ap.add_argument("--searches", type=int, default=3)
ap.add_argument("--sound", action="store_true", help="a private PulseAudio, so each hit's sound plays")
ap.add_argument("--text", default="Needle", help='the name searched for (e.g. "Patient 12": 111 hits)')
a = ap.parse_args()

RECORD = 2000
FIELDS = {"date": (707, 15), "name": (786, 32), "id": (843, 15)}   # offset, width in "DATA_A.QV"


def record(name, n):
    r = bytearray(RECORD)
    for field, text in (("date", "2026/12/12"), ("name", name), ("id", str(n))):
        at, width = FIELDS[field]
        r[at:at + width] = text.encode().ljust(width)
    return bytes(r)


folder = os.path.join(a.workdir, "Zornak_F")
os.makedirs(folder, exist_ok=True)
with open(os.path.join(folder, "DATA_A.QV"), "wb") as f:
    f.write(b"".join(record("Needle" if n == 17 else f"Patient {n}", n) for n in range(1, a.records + 1)))
for other in ("DATA_B.QV", "DATA_C.QV"):
    with open(os.path.join(folder, other), "wb") as f:
        f.write(bytes(RECORD) * a.records)


def settled(s, area, before, limit=8.0, quiet=0.3, t0=None):
    """Polls `area` until it differs from `before` and then stays the same for `quiet` seconds.
    Returns (seconds to the last change, or None when nothing changed within `limit`)."""
    t0 = time.perf_counter() if t0 is None else t0
    last, shown = None, before
    while True:
        now = time.perf_counter()
        if last is None and now - t0 > limit:
            return None
        if last is not None and now - (t0 + last) > quiet:
            return last
        img = s.region(*area)
        if img != shown:
            shown, last = img, time.perf_counter() - t0


with Session(a.binary, a.workdir, sound=a.sound) as s:
    ox, oy = s.focus_main_window()
    s.xdo("mousemove", ox + 99 + 35, oy + 227 + 15, "click", "1")     # OPEN
    win = None
    for _ in range(100):
        found = s.xdo("search", "--onlyvisible", "--name", "^Quorvex_Open$").split()
        if found:
            win = found[-1]
            break
        time.sleep(0.1)
    if not win:
        sys.exit("the result window did not open")
    time.sleep(1.5)
    g = s.xdo("getwindowgeometry", win)
    wx, wy = (int(v) for v in g.split("Position:")[1].split("(")[0].strip().split(","))
    rows = (wx + 23, wy + 114, 600, 80)       # the list's first rows
    field = (wx + 147 + 60, wy + 49 + 12)     # the search field
    reset = (wx + 665 + 30, wy + 49 + 12)
    search = (wx + 329 + 42, wy + 49 + 12)    # the Search button

    def timed(ready, start):
        """Types the name into the search field, makes `ready` (the pointer on Search, for a click),
        starts the search with `start` and returns (ms from it to the list's last change, ms of the
        program's CPU), or None when the list never changed."""
        s.xdo("mousemove", *field, "click", "1")
        s.xdo("type", "--delay", "20", a.text)
        ready()
        time.sleep(0.4)
        before = s.region(*rows)
        c0 = cpu_ns(s.prog.pid)
        t0 = time.perf_counter()
        start()
        t = settled(s, rows, before, t0=t0)
        c1 = cpu_ns(s.prog.pid)
        return None if t is None else (t * 1000, (c1 - c0) / 1e6)

    # The timed key and click go straight through XTEST. `xdotool click` sleeps 100 ms after its
    # click before it ends, and starting it takes tens of milliseconds: a probe that waits for it
    # before watching the screen counts both (a click then seemed to take 115 ms against Enter's 46).
    ways = {"Enter": (lambda: None, lambda: s.press(0xff0d)),
            "a click on Search": (lambda: s.xdo("mousemove", *search), s.click)}
    took = {way: [] for way in ways}
    cpu = {way: [] for way in ways}
    for n in range(a.searches):
        for way, (ready, start) in ways.items():
            got = timed(ready, start)
            if got is None:
                sys.exit(f"search {n + 1} by {way} showed nothing within 8 s")
            took[way].append(got[0])
            cpu[way].append(got[1])
            before = s.region(*rows)
            s.xdo("mousemove", *reset, "click", "1")
            if settled(s, rows, before) is None:
                sys.exit(f"Reset after search {n + 1} showed nothing within 8 s")
    for way in ways:
        print(f"name search for \"{a.text}\" over {a.records} results, {way} -> list repainted: "
              + ", ".join(f"{t:.1f}" for t in took[way]) + f" ms (median {statistics.median(took[way]):.1f}); "
              + "program CPU " + ", ".join(f"{c:.1f}" for c in cpu[way]) + " ms (including the 0.3 s watched after it)")
