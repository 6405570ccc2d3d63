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
import os, random, shutil, subprocess, sys, tempfile, time

from x_probe import X, XT

FIELD_W, FIELD_H = 49, 21


def field(dpy, root, x, y):
    img = X.XGetImage(dpy, root, x, y, FIELD_W, FIELD_H, 0xFFFFFFFF, 2)
    if not img:
        return None
    try:
        return tuple(X.XGetPixel(img, i, j) for i in range(1, FIELD_W - 1, 2) for j in range(1, FIELD_H - 1, 2))
    finally:
        X.XDestroyImage(img)


def main(binary, workdir, out):
    tmp = tempfile.mkdtemp(prefix="qv-callgrind-")
    work = os.path.join(tmp, "work")
    shutil.copytree(workdir, work)
    display = f":{random.randint(500, 900)}"
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    prog = None
    try:
        dpy = None
        for _ in range(500):
            dpy = X.XOpenDisplay(display.encode())
            if dpy:
                break
            time.sleep(0.01)
        if not dpy:
            sys.exit("Xvfb did not start")
        root = X.XDefaultRootWindow(dpy)
        xdo = lambda *a: subprocess.run(["xdotool", *map(str, a)], env=env, capture_output=True, text=True).stdout
        kc = X.XKeysymToKeycode(dpy, ord("1"))
        prog = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                                 os.path.abspath(binary)], cwd=work, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        win, painted, t0 = None, False, time.time()
        while time.time() - t0 < 300:
            if prog.poll() is not None:
                sys.exit(f"{binary} ended during start-up")
            if win is None:
                for w in xdo("search", "--onlyvisible", "--name", "^Quorvex$").split():
                    g = xdo("getwindowgeometry", w)
                    if "Geometry:" in g and int(g.split("Geometry:")[1].split("x")[0]) >= 1000:
                        win = w
                        ox, oy = (int(v) for v in g.split("Position:")[1].split("(")[0].strip().split(","))
                if win is None:
                    time.sleep(0.05)
                    continue
            xdo("windowfocus", win)
            one, two = field(dpy, root, ox + 35, oy + 322), field(dpy, root, ox + 35 + 119, oy + 322)
            if not painted:
                painted = one == two and one is not None and any(one)
                if not painted:
                    time.sleep(0.05)
                    continue
            if one != two:
                subprocess.run(["callgrind_control", "-d", str(prog.pid)], capture_output=True)
                time.sleep(2)                 # the dump written before the program is ended
                print(f"dumped at the first counted key: {out}.1")
                return
            XT.XTestFakeKeyEvent(dpy, kc, 1, 0); XT.XTestFakeKeyEvent(dpy, kc, 0, 0); X.XFlush(dpy)
            time.sleep(0.1)
        sys.exit(f"{binary}: no key counted within 300 s")
    finally:
        if prog:
            prog.terminate()
            prog.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
