#!/usr/bin/env python3
"""A burst of key presses, measured from outside the program as the operator sees it.

Starts the program under its own Xvfb (no window manager), sends PRESSES presses of "1" through
XTEST, GAP seconds apart, and polls the X server's framebuffer over item 1's count field the whole
time. Then, as a reference, it sends the same number of presses of "2" slowly (each shown before the
next) and compares item 2's count field with item 1's: the same pixels mean the same count, so every
key of the burst counted. Prints how many pixel changes the burst caused and how long after the last
press the field showed its final count.

Usage: key_burst_probe.py BINARY WORKDIR [--presses 20] [--gap 0.03]
WORKDIR must hold the shipped templates (where "1" adds to item 1 and "2" to item 2) and no counts.
Needs Xvfb, xdotool, libX11 and libXtst.
"""
import argparse, ctypes, ctypes.util, os, random, subprocess, sys, time

ap = argparse.ArgumentParser()
ap.add_argument("binary"); ap.add_argument("workdir")
ap.add_argument("--presses", type=int, default=20); ap.add_argument("--gap", type=float, default=0.03)
a = ap.parse_args()

X = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
XT = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))
X.XOpenDisplay.restype = ctypes.c_void_p; X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong; X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XGetImage.restype = ctypes.c_void_p
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X.XGetPixel.restype = ctypes.c_ulong; X.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
X.XKeysymToKeycode.restype = ctypes.c_ubyte; X.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
XT.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
X.XFlush.argtypes = [ctypes.c_void_p]

display = f":{random.randint(500, 900)}"
env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
env.pop("WAYLAND_DISPLAY", None)
xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
prog = None
try:
    time.sleep(0.8)
    prog = subprocess.Popen([a.binary], cwd=a.workdir, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)

    def xdo(*args):
        return subprocess.run(["xdotool", *map(str, args)], env=env, capture_output=True,
                              text=True).stdout

    def main_window():                        # the splash bears the same title: take the widest window
        best, found = 0, None
        for w in xdo("search", "--onlyvisible", "--name", "^Quorvex$").split():
            g = xdo("getwindowgeometry", w)
            if "Geometry:" in g:
                width = int(g.split("Geometry:")[1].split("x")[0])
                if width > best and width >= 1000:
                    best, found = width, w
        return found
    for _ in range(200):
        if main_window():
            break
        time.sleep(0.1)
    time.sleep(3.0)                           # start-up's own waits
    win = main_window()
    if not win:
        sys.exit("no main window")
    xdo("windowfocus", win)
    g = xdo("getwindowgeometry", win)
    ox, oy = (int(v) for v in g.split("Position:")[1].split("(")[0].strip().split(","))

    dpy = X.XOpenDisplay(display.encode()); root = X.XDefaultRootWindow(dpy)

    def snap(item):                           # the item's count field, 49 x 21, in the first row
        fx, fy = ox + 35 + 119 * (item - 1), oy + 322
        img = X.XGetImage(dpy, root, fx, fy, 49, 21, 0xFFFFFFFF, 2)
        return tuple(X.XGetPixel(img, i, j) for i in range(3, 46, 2) for j in range(3, 19, 2))

    def press(key):
        kc = X.XKeysymToKeycode(dpy, ord(key))
        XT.XTestFakeKeyEvent(dpy, kc, 1, 0); XT.XTestFakeKeyEvent(dpy, kc, 0, 0); X.XFlush(dpy)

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
    print(f"burst of {a.presses} keys {a.gap * 1000:.0f} ms apart: {len(changes)} changes of the field, "
          f"the last {late:.1f} ms after the last press; "
          + ("every key counted" if counted else "COUNT DIFFERS from the slow reference"))
finally:
    if prog:
        prog.terminate()
    xvfb.terminate()
