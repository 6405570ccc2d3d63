#!/usr/bin/env python3
"""Start-up to the first counted key, measured from outside the program, beside a floor.

Each run starts an X server of its own (Xvfb, no window manager), then the program, and from that
moment presses "1" into its main window every few milliseconds until item 1's count field differs
from item 2's (both show the same empty count until a key counts). The run's figures, taken at that
moment: the wall time since the start, and the CPU time the program has used so far (the sum of its
threads' run time from /proc, in nanoseconds). The floor (bench/floor/minimal_window.cpp, target
qv_floor_window) is a bare Qt window of the same size with the same two fields, measured the same
way in the same minute, the runs taking turns; the medians and their ratio are printed.

Usage: startup_probe.py BINARY WORKDIR --floor FLOOR_BINARY [--runs 7]
WORKDIR is laid out as for the other probes (bench/README.md); each run works in a fresh copy of it,
so that no count is carried from one run to the next. Needs Xvfb, xdotool, libX11 and libXtst.
"""
import argparse, glob, os, random, shutil, statistics, subprocess, sys, tempfile, time

from x_probe import X, XT

FIELD_W, FIELD_H = 49, 21


def cpu_ns(pid):
    """The CPU time the process has used so far: its threads' run time (each thread's schedstat
    counts nanoseconds; the tick-based figures of /proc/PID/stat are too coarse here)."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass                              # a thread that ended meanwhile
    return total


def field(dpy, root, x, y):
    img = X.XGetImage(dpy, root, x, y, FIELD_W, FIELD_H, 0xFFFFFFFF, 2)
    if not img:
        return None
    try:
        return tuple(X.XGetPixel(img, i, j) for i in range(1, FIELD_W - 1, 2) for j in range(1, FIELD_H - 1, 2))
    finally:
        X.XDestroyImage(img)


def until_first_count(command, workdir, title, at_count, limit_s=30, pause_s=0.005):
    """Starts an X server of its own, then COMMAND in WORKDIR, and presses "1" into the window
    titled TITLE every PAUSE_S seconds until item 1's count field differs from item 2's. Then
    AT_COUNT(prog, t0, still_counted) is asked (t0: the perf_counter at the program's start;
    still_counted(): whether the fields still differ); its answer is returned, or the presses go on
    while it answers None."""
    display = f":{random.randint(500, 900)}"
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    prog = None
    try:
        dpy = None
        for _ in range(500):                  # the server ready before the clock starts
            dpy = X.XOpenDisplay(display.encode())
            if dpy:
                break
            time.sleep(0.01)
        if not dpy:
            sys.exit("Xvfb did not start")
        root = X.XDefaultRootWindow(dpy)
        xdo = lambda *a: subprocess.run(["xdotool", *map(str, a)], env=env, capture_output=True, text=True).stdout
        kc = X.XKeysymToKeycode(dpy, ord("1"))

        t0 = time.perf_counter()
        prog = subprocess.Popen(command, cwd=workdir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        win, painted = None, False
        fields = lambda: (field(dpy, root, ox + 35, oy + 322), field(dpy, root, ox + 35 + 119, oy + 322))

        def still_counted():
            one, two = fields()
            return one != two

        while time.perf_counter() - t0 < limit_s:
            if prog.poll() is not None:
                sys.exit(f"{command[-1]} ended during start-up")
            if win is None:
                for w in xdo("search", "--onlyvisible", "--name", f"^{title}$").split():
                    g = xdo("getwindowgeometry", w)
                    if "Geometry:" in g and int(g.split("Geometry:")[1].split("x")[0]) >= 1000:
                        win = w
                        ox, oy = (int(v) for v in g.split("Position:")[1].split("(")[0].strip().split(","))
                if win is None:
                    time.sleep(pause_s)
                    continue
            xdo("windowfocus", win)
            one, two = fields()
            if not painted:
                # Both fields drawn alike over the black root: the window is on screen.
                painted = one == two and one is not None and any(one)
                if not painted:
                    time.sleep(pause_s)
                    continue
            if one != two:
                answer = at_count(prog, t0, still_counted)
                if answer is not None:
                    return answer
                continue
            XT.XTestFakeKeyEvent(dpy, kc, 1, 0); XT.XTestFakeKeyEvent(dpy, kc, 0, 0); X.XFlush(dpy)
            time.sleep(pause_s)
        sys.exit(f"{command[-1]}: no key counted within {limit_s} s")
    finally:
        if prog:
            prog.terminate()
            prog.wait()
        xvfb.terminate()
        xvfb.wait()


def one_run(binary, workdir, title):
    """The wall and CPU time (ms) until the first counted key."""
    def measure(prog, t0, still_counted):
        wall, cpu = time.perf_counter() - t0, cpu_ns(prog.pid)
        time.sleep(0.5)                       # still counted half a second later: no passing paint
        return (wall * 1000, cpu / 1e6) if still_counted() else None
    return until_first_count([os.path.abspath(binary)], workdir, title, measure)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary"); ap.add_argument("workdir")
    ap.add_argument("--floor", required=True); ap.add_argument("--runs", type=int, default=7)
    a = ap.parse_args()

    figures = {"program": [], "floor": []}
    for _ in range(a.runs):
        with tempfile.TemporaryDirectory() as tmp:
            work = os.path.join(tmp, "work")
            shutil.copytree(a.workdir, work)
            figures["program"].append(one_run(a.binary, work, "Quorvex"))
            figures["floor"].append(one_run(a.floor, tmp, "Quorvex floor"))

    med = {k: (statistics.median(w for w, _ in v), statistics.median(c for _, c in v)) for k, v in figures.items()}
    for k in ("program", "floor"):
        walls = ", ".join(f"{w:.0f}" for w, _ in figures[k])
        cpus = ", ".join(f"{c:.0f}" for _, c in figures[k])
        print(f"{k}: wall median {med[k][0]:.0f} ms ({walls}); CPU median {med[k][1]:.1f} ms ({cpus})")
    print(f"program / floor over {a.runs} runs: CPU {med['program'][1] / med['floor'][1]:.2f} x, "
          f"wall {med['program'][0] / med['floor'][0]:.2f} x; load average {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
