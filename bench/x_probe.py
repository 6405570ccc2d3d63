"""What the outside probes share: Quorvex started on its own Xvfb (no window manager), its main
window found and given the keyboard, and the X calls that send a key through XTEST and read the
framebuffer.

Needs Xvfb, xdotool, libX11 and libXtst (all Debian packages).
"""
import ctypes, ctypes.util, os, random, subprocess, sys, time

X = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
XT = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))
X.XOpenDisplay.restype = ctypes.c_void_p; X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong; X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XGetImage.restype = ctypes.c_void_p
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X.XGetPixel.restype = ctypes.c_ulong; X.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
X.XDestroyImage.restype = ctypes.c_int; X.XDestroyImage.argtypes = [ctypes.c_void_p]
X.XKeysymToKeycode.restype = ctypes.c_ubyte; X.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
XT.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
X.XFlush.argtypes = [ctypes.c_void_p]


class Session:
    """Quorvex on a display of its own; `with Session(binary, workdir) as s:` ends both on leaving."""

    def __init__(self, binary, workdir):
        self.display = f":{random.randint(500, 900)}"
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.binary, self.workdir = os.path.abspath(binary), workdir
        self.xvfb = self.prog = None

    def __enter__(self):
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.8)
        try:
            self.prog = subprocess.Popen([self.binary], cwd=self.workdir, env=self.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError:
            self.xvfb.terminate()
            raise
        self.dpy = X.XOpenDisplay(self.display.encode())
        self.root = X.XDefaultRootWindow(self.dpy)
        return self

    def __exit__(self, *exc):
        if self.prog:
            self.prog.terminate()
        self.xvfb.terminate()

    def xdo(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True).stdout

    def main_window(self):
        """The main window's id, or None. The splash bears the same title: the widest window wins."""
        best, found = 0, None
        for w in self.xdo("search", "--onlyvisible", "--name", "^Quorvex$").split():
            g = self.xdo("getwindowgeometry", w)
            if "Geometry:" in g:
                width = int(g.split("Geometry:")[1].split("x")[0])
                if width > best and width >= 1000:
                    best, found = width, w
        return found

    def focus_main_window(self):
        """Waits for start-up, gives the main window the keyboard and returns its top-left corner."""
        for _ in range(200):
            if self.main_window():
                break
            time.sleep(0.1)
        time.sleep(3.0)                       # start-up's own waits; the window may be made anew meanwhile
        win = self.main_window()
        if not win:
            sys.exit("no main window")
        self.xdo("windowfocus", win)
        g = self.xdo("getwindowgeometry", win)
        return tuple(int(v) for v in g.split("Position:")[1].split("(")[0].strip().split(","))

    def count_field(self, x, y):
        """A sample of the pixels of the 49 x 21 count field whose top-left is (x, y). The probes poll
        this thousands of times a second, so each image is freed as soon as it is read."""
        img = X.XGetImage(self.dpy, self.root, x, y, 49, 21, 0xFFFFFFFF, 2)
        if not img:
            sys.exit(f"the framebuffer has no 49 x 21 field at {x}, {y}")
        try:
            return tuple(X.XGetPixel(img, i, j) for i in range(3, 46, 2) for j in range(3, 19, 2))
        finally:
            X.XDestroyImage(img)

    def press(self, key):
        kc = X.XKeysymToKeycode(self.dpy, ord(key))
        XT.XTestFakeKeyEvent(self.dpy, kc, 1, 0); XT.XTestFakeKeyEvent(self.dpy, kc, 0, 0); X.XFlush(self.dpy)
