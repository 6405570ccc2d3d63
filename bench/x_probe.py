"""What the outside probes share: Quorvex started on its own Xvfb (no window manager), its main
window found and given the keyboard, and the X calls that send a key through XTEST and read the
framebuffer.

Needs Xvfb, xdotool, libX11 and libXtst (all Debian packages).
"""
import ctypes, ctypes.util, os, random, shutil, subprocess, sys, tempfile, time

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
XT.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
XT.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
X.XFlush.argtypes = [ctypes.c_void_p]
X.XCloseDisplay.argtypes = [ctypes.c_void_p]
X.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]


class _XImage(ctypes.Structure):
    """The head of Xlib's XImage, as far as the pixel bytes."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


def cpu_ns(pid):
    """CPU time the process has used so far, all its threads, in nanoseconds (the scheduler's own
    count: finer than the clock ticks of /proc/PID/stat)."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass                              # a thread that ended meanwhile
    return total


class _RecordRange8(ctypes.Structure):
    _fields_ = [("first", ctypes.c_ubyte), ("last", ctypes.c_ubyte)]


class _RecordRange16(ctypes.Structure):
    _fields_ = [("first", ctypes.c_ushort), ("last", ctypes.c_ushort)]


class _RecordExtRange(ctypes.Structure):
    _fields_ = [("ext_major", _RecordRange8), ("ext_minor", _RecordRange16)]


class _RecordRange(ctypes.Structure):
    _fields_ = [("core_requests", _RecordRange8), ("core_replies", _RecordRange8),
                ("ext_requests", _RecordExtRange), ("ext_replies", _RecordExtRange),
                ("delivered_events", _RecordRange8), ("device_events", _RecordRange8),
                ("errors", _RecordRange8), ("client_started", ctypes.c_int), ("client_died", ctypes.c_int)]


class _RecordData(ctypes.Structure):
    _fields_ = [("id_base", ctypes.c_ulong), ("server_time", ctypes.c_ulong), ("client_seq", ctypes.c_ulong),
                ("category", ctypes.c_int), ("client_swapped", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("data_len", ctypes.c_ulong)]


_RecordCallback = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.POINTER(_RecordData))
XT.XRecordAllocRange.restype = ctypes.POINTER(_RecordRange)
XT.XRecordCreateContext.restype = ctypes.c_ulong
XT.XRecordCreateContext.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.POINTER(ctypes.c_ulong), ctypes.c_int,
                                    ctypes.POINTER(ctypes.POINTER(_RecordRange)), ctypes.c_int]
XT.XRecordEnableContextAsync.argtypes = [ctypes.c_void_p, ctypes.c_ulong, _RecordCallback, ctypes.c_void_p]
XT.XRecordProcessReplies.argtypes = [ctypes.c_void_p]
XT.XRecordDisableContext.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
XT.XRecordFreeContext.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
XT.XRecordFreeData.argtypes = [ctypes.POINTER(_RecordData)]


class RequestCounter:
    """Counts the requests every client sends the X server, through the server's RECORD extension
    (no proxy between the program and the server). Requests of connections opened after `start`
    count too; the counter's own two connections send none while it counts."""

    FROM_CLIENT = 1

    def __init__(self, display):
        self.control = X.XOpenDisplay(display.encode())
        self.data = X.XOpenDisplay(display.encode())
        if not self.control or not self.data:
            sys.exit("cannot open the display to count requests")
        self.by_opcode = {}
        self._callback = _RecordCallback(self._seen)
        rng = XT.XRecordAllocRange()
        rng.contents.core_requests.first, rng.contents.core_requests.last = 1, 127
        rng.contents.ext_requests.ext_major.first, rng.contents.ext_requests.ext_major.last = 128, 255
        rng.contents.ext_requests.ext_minor.first, rng.contents.ext_requests.ext_minor.last = 0, 65535
        clients = (ctypes.c_ulong * 1)(3)     # XRecordAllClients
        ranges = (ctypes.POINTER(_RecordRange) * 1)(rng)
        self.context = XT.XRecordCreateContext(self.control, 0, clients, 1, ranges, 1)
        X.XSync(self.control, 0)
        if not self.context or not XT.XRecordEnableContextAsync(self.data, self.context, self._callback, None):
            sys.exit("the X server has no RECORD extension")
        self.take()
        self.by_opcode.clear()

    def _seen(self, _closure, data):
        if data.contents.category == self.FROM_CLIENT and data.contents.data_len:
            op = data.contents.data[0]
            self.by_opcode[op] = self.by_opcode.get(op, 0) + 1
        XT.XRecordFreeData(data)

    def take(self):
        """Takes in what the server has recorded so far."""
        XT.XRecordProcessReplies(self.data)

    def total(self):
        return sum(self.by_opcode.values())

    def close(self):
        XT.XRecordDisableContext(self.control, self.context)
        X.XSync(self.control, 0)
        self.take()
        XT.XRecordFreeContext(self.control, self.context)
        X.XCloseDisplay(self.data)
        X.XCloseDisplay(self.control)


class Session:
    """Quorvex on a display of its own; `with Session(binary, workdir) as s:` ends both on leaving.
    With `sound`, a private PulseAudio with a null output runs beside it (the program then has a
    sound device; needs pulseaudio), reached through a socket of its own."""

    def __init__(self, binary, workdir, sound=False):
        self.display = f":{random.randint(500, 900)}"
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.binary, self.workdir = os.path.abspath(binary), workdir
        self.xvfb = self.prog = self.pulse = None
        self.sound_dir = tempfile.mkdtemp(prefix="qv-probe-sound-") if sound else None

    def _start_sound(self):
        runtime = os.path.join(self.sound_dir, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(self.env, XDG_RUNTIME_DIR=runtime, HOME=self.sound_dir)
        socket = os.path.join(runtime, "native")
        self.pulse = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-L", "module-null-sink sink_name=qvnull rate=44100 channels=1",
             "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if os.path.exists(socket):
                break
            time.sleep(0.1)
        self.env["PULSE_SERVER"] = f"unix:{socket}"

    def __enter__(self):
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.sound_dir:
            self._start_sound()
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
        if self.pulse:
            self.pulse.terminate()
            self.pulse.wait()
        if self.sound_dir:
            shutil.rmtree(self.sound_dir, ignore_errors=True)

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

    def region(self, x, y, w, h):
        """The raw pixels of a w x h rectangle of the screen, as bytes (compared, never decoded)."""
        img = X.XGetImage(self.dpy, self.root, x, y, w, h, 0xFFFFFFFF, 2)
        if not img:
            sys.exit(f"the framebuffer has no {w} x {h} rectangle at {x}, {y}")
        try:
            head = ctypes.cast(img, ctypes.POINTER(_XImage)).contents
            return ctypes.string_at(head.data, head.bytes_per_line * head.height)
        finally:
            X.XDestroyImage(img)

    def press(self, key):
        """Presses and lets go of a key: a character, or a key symbol's number (0xff0d Return)."""
        kc = X.XKeysymToKeycode(self.dpy, key if isinstance(key, int) else ord(key))
        XT.XTestFakeKeyEvent(self.dpy, kc, 1, 0); XT.XTestFakeKeyEvent(self.dpy, kc, 0, 0); X.XFlush(self.dpy)

    def move(self, x, y):
        """Moves the pointer to (x, y) on the screen."""
        XT.XTestFakeMotionEvent(self.dpy, -1, x, y, 0); X.XFlush(self.dpy)

    def click(self):
        """Presses and lets go of the left mouse button where the pointer is."""
        XT.XTestFakeButtonEvent(self.dpy, 1, 1, 0); XT.XTestFakeButtonEvent(self.dpy, 1, 0, 0); X.XFlush(self.dpy)
