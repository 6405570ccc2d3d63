/*
 * Runs view tests against an X server of their own. PrivateXServer starts and stops Xvfb through a
 * bash script in a temporary folder and reads back the display the script leaves there. Desk keeps
 * its own connection to that display: it finds a process's viewable top-level windows by
 * _NET_WM_PID and title, reads their place, stacking and focus, and fakes keys, pointer moves and
 * clicks through XTEST. PlainWindowManager takes substructure redirect on the root on a thread of
 * its own, and raises and focuses a window only when clicked() orders it through a pipe.
 */
#include "x_desk.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace view_testing {

namespace {

// Runs the Xvfb script under bash with its output forwarded; true only for a normal exit with code
// 0 within 60 seconds, so a timeout counts as failure.
bool xvfb(QStringList arguments) {
    arguments.prepend(QStringLiteral(QV_XVFB_SCRIPT));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"), arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// display_ stays empty when the folder or the script fails; otherwise the number written to
// "display" gets a ":" in front, so a file holding "99\n" gives ":99".
PrivateXServer::PrivateXServer(const char* size) {
    if (!folder_.isValid() || !xvfb({QStringLiteral("start"), folder_.path(), QString::fromLatin1(size)})) return;
    QFile file(QDir(folder_.path()).filePath(QStringLiteral("display")));
    if (file.open(QIODevice::ReadOnly)) display_ = ":" + file.readAll().trimmed();
}

// Stops the server for any valid folder, even if the start had failed.
PrivateXServer::~PrivateXServer() {
    if (folder_.isValid()) xvfb({QStringLiteral("stop"), folder_.path()});
}

}  // namespace view_testing

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)

#include <poll.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "quorvex_process.hpp"

namespace view_testing {

// DISPLAY is set on the caller's copy of the environment; 0 when the process is not ready or does
// not start.
XWindowId startQuorvexOn(QuorvexProcess& quorvex, Desk& desk, const QByteArray& display, QProcessEnvironment extra) {
    extra.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    if (!quorvex.ready() || !quorvex.start(extra)) return 0;
    return desk.mainWindowOnceStarted(quorvex.process().processId());
}

// An empty name lets Xlib use $DISPLAY; on failure x_ stays null and windows, place, stackedAbove
// and focused return empty results.
Desk::Desk(const QByteArray& display) : x_(XOpenDisplay(display.isEmpty() ? nullptr : display.constData())) {}

Desk::~Desk() {
    if (x_) XCloseDisplay(x_);
}

// XQueryTree lists the root's children from bottom to top, so the result keeps stacking order and
// back() is the topmost window of pid.
std::vector<XWindowId> Desk::windows(qint64 pid) {
    std::vector<XWindowId> out;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!x_ || !XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) return out;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x_, children[i], &a) || a.map_state != IsViewable) continue;
        const QByteArray owner = property(children[i], "_NET_WM_PID", XA_CARDINAL);
        if (owner.size() >= 4 && *reinterpret_cast<const quint32*>(owner.constData()) == pid)
            out.push_back(children[i]);
    }
    if (children) XFree(children);
    return out;
}

// A leading "..." matches by ending and a trailing "..." by beginning, so "...Report" matches
// "Monthly Report"; any other title must match exactly. The first match from the bottom wins.
XWindowId Desk::window(qint64 pid, const QString& title) {
    for (const XWindowId w : windows(pid)) {
        const QString name = QString::fromUtf8(property(w, "_NET_WM_NAME", atom("UTF8_STRING")));
        const bool matches = title.startsWith(QStringLiteral("...")) ? name.endsWith(title.mid(3))
                             : title.endsWith(QStringLiteral("...")) ? name.startsWith(title.chopped(3))
                                                                     : name == title;
        if (matches) return w;
    }
    return 0;
}

// Polls for up to 60 seconds; on timeout found holds the last result, 0.
XWindowId Desk::waitForWindow(qint64 pid, const QString& title) {
    XWindowId found = 0;
    (void)QTest::qWaitFor([&] { return (found = window(pid, title)) != 0; }, 60000);
    return found;
}

bool Desk::waitUntilGone(qint64 pid, const QString& title) {
    return QTest::qWaitFor([&] { return window(pid, title) == 0; }, 30000);
}

// A main window whose start-up window stays past 30 seconds still yields 0.
XWindowId Desk::mainWindowOnceStarted(qint64 pid) {
    const XWindowId main = waitForWindow(pid, kMainWindowTitle);
    return main && waitUntilGone(pid, kSplashTitle) ? main : 0;
}

// Translates the window's own origin to root coordinates and takes its size, e.g. QRect(100, 50,
// 800, 600); an empty rect when either call fails.
QRect Desk::place(XWindowId w) {
    XWindowAttributes a;
    Window child = 0;
    int x = 0, y = 0;
    if (!x_ || !XGetWindowAttributes(x_, w, &a) ||
        !XTranslateCoordinates(x_, w, DefaultRootWindow(x_), 0, 0, &x, &y, &child))
        return {};
    return {x, y, a.width, a.height};
}

void Desk::close(XWindowId w) { sendProtocol(w, atom("WM_DELETE_WINDOW")); }

// Sends the close request at once, then again whenever 2 seconds have passed without the question
// window, so a request the busy program misses is repeated; 0 after 60 seconds.
XWindowId Desk::askToClose(qint64 pid, XWindowId w, const QString& question) {
    XWindowId found = 0;
    QElapsedTimer clicked;
    (void)QTest::qWaitFor(
        [&] {
            if (!clicked.isValid() || clicked.elapsed() > 2000) {
                close(w);
                clicked.start();
            }
            return (found = window(pid, question)) != 0;
        },
        60000);
    return found;
}

void Desk::pressReturn(XWindowId w) { tap(w, "Return"); }

// hold focuses w first, while letGo does not, so the release goes to whichever window has focus by
// then.
void Desk::tap(XWindowId w, const char* keySym) {
    hold(w, keySym);
    letGo(keySym);
}

void Desk::focus(XWindowId w) {
    XSetInputFocus(x_, w, RevertToPointerRoot, CurrentTime);
    XFlush(x_);
}

void Desk::hold(XWindowId w, const char* keySym) {
    focus(w);
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, XStringToKeysym(keySym)), True, CurrentTime);
    XFlush(x_);
}

void Desk::letGo(const char* keySym) {
    XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, XStringToKeysym(keySym)), False, CurrentTime);
    XFlush(x_);
}

// Screen -1 means the current screen, so at is in root coordinates.
void Desk::movePointer(QPoint at) {
    XTestFakeMotionEvent(x_, -1, at.x(), at.y(), CurrentTime);
    XFlush(x_);
}

// Button 1 goes down and up at once, with no pause between them.
void Desk::click(QPoint at) {
    movePointer(at);
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    XFlush(x_);
}

// Indices count from the bottom of the stack; false when either window is not a direct child of
// the root.
bool Desk::stackedAbove(XWindowId over, XWindowId under) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!x_ || !XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) return false;
    int overAt = -1, underAt = -1;  // from the bottom
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == over) overAt = static_cast<int>(i);
        if (children[i] == under) underAt = static_cast<int>(i);
    }
    if (children) XFree(children);
    return overAt >= 0 && underAt >= 0 && overAt > underAt;
}

// 0 without a connection; otherwise the focus window as the server reports it, which need not be a
// top-level window.
XWindowId Desk::focused() {
    Window w = 0;
    int revert = 0;
    if (x_) XGetInputFocus(x_, &w, &revert);
    return w;
}

unsigned long Desk::atom(const char* name) { return XInternAtom(x_, name, False); }

// The ICCCM form: protocol atom in l[0], time in l[1]; an empty event mask delivers it to the
// window's creating client.
void Desk::sendProtocol(XWindowId w, unsigned long protocol) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = atom("WM_PROTOCOLS");
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(protocol);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, w, False, NoEventMask, &e);
    XFlush(x_);
}

// Reads at most 1024 32-bit units of the property, asking for type; the length is count times
// bytes per item, so 12 items of format 8 give 12 bytes.
QByteArray Desk::property(XWindowId w, const char* name, unsigned long type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray value;
    if (XGetWindowProperty(x_, w, atom(name), 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data)
        value = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count * (format / 8)));
    if (data) XFree(data);
    return value;
}

// ---- the plain window manager ----------------------------------------------------------------

namespace {

// A window may be gone by the time the manager's request reaches the server.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// XInitThreads is called first because Xlib is later used from the serving thread; without a
// display or both pipes no thread is started.
PlainWindowManager::PlainWindowManager(const QByteArray& display) {
    XInitThreads();
    x_ = XOpenDisplay(display.isEmpty() ? nullptr : display.constData());
    if (!x_ || ::pipe(orders_) != 0 || ::pipe(done_) != 0) return;
    XSetErrorHandler(ignoreErrors);
    // Only one client may redirect the root's children; a refusal comes as an error at the sync.
    static bool refused = false;
    // Static because the handler is a lambda with no capture, passed as a plain function pointer;
    // reset so an earlier manager's refusal does not carry over.
    refused = false;
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) {
        refused = true;
        return 0;
    });
    // Redirect turns top-level MapRequest and ConfigureRequest into events for this client; Notify
    // brings UnmapNotify and DestroyNotify.
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(x_, False);
    XSetErrorHandler(previous);
    managing_ = !refused;
    if (managing_) thread_ = std::thread([this] { serve(); });
}

// A zero id tells serve() to return; when that write fails the thread is detached rather than
// joined forever.
PlainWindowManager::~PlainWindowManager() {
    if (thread_.joinable()) {
        const XWindowId stop = 0;
        if (::write(orders_[1], &stop, sizeof stop) == sizeof stop) thread_.join();
        else thread_.detach();
    }
    for (const int fd : {orders_[0], orders_[1], done_[0], done_[1]})
        if (fd >= 0) ::close(fd);
    if (x_) XCloseDisplay(x_);
}

// Returns at once when no thread runs or the write fails; otherwise it waits up to 30 seconds for
// serve()'s byte, and reading it keeps the next call from taking it as its own.
void PlainWindowManager::clicked(XWindowId w) {
    if (!thread_.joinable() || ::write(orders_[1], &w, sizeof w) != sizeof w) return;
    // Back once the manager's requests have reached the server.
    pollfd done{done_[0], POLLIN, 0};
    char byte = 0;
    if (::poll(&done, 1, 30000) > 0 && ::read(done_[0], &byte, 1) != 1) return;
}

// Queued events are drained first, then the connection and the order pipe are polled for up to 100
// ms, so all X requests come from this one thread; a short read or a zero id ends it.
void PlainWindowManager::serve() {
    for (;;) {
        while (XPending(x_) > 0) {
            XEvent e;
            XNextEvent(x_, &e);
            handle(e);
        }
        pollfd watched[] = {{ConnectionNumber(x_), POLLIN, 0}, {orders_[0], POLLIN, 0}};
        // A failed poll, such as one cut short by a signal, is simply retried.
        if (::poll(watched, 2, 100) < 0) continue;
        // Only X activity woke the poll: loop back to drain the events.
        if ((watched[1].revents & POLLIN) == 0) continue;
        XWindowId w = 0;
        if (::read(orders_[0], &w, sizeof w) != sizeof w || w == 0) return;
        // XSync makes sure the raise and focus are done at the server before the byte lets
        // clicked() return.
        XRaiseWindow(x_, w);
        focusOn(w);
        XSync(x_, False);
        if (::write(done_[1], "", 1) != 1) return;
    }
}

void PlainWindowManager::handle(XEvent& e) {
    switch (e.type) {
        // FocusChangeMask lets the FocusIn rule below see each later focus change on windows this
        // manager mapped.
        case MapRequest:
            XSelectInput(x_, e.xmaprequest.window, FocusChangeMask);
            XMapRaised(x_, e.xmaprequest.window);
            focusOn(e.xmaprequest.window);
            break;
        // CWSibling and CWStackMode are masked off, so a program cannot restack its own window.
        case ConfigureRequest: {
            // Place and size as asked; the stacking stays the manager's.
            const XConfigureRequestEvent& r = e.xconfigurerequest;
            XWindowChanges c{};
            c.x = r.x;
            c.y = r.y;
            c.width = r.width;
            c.height = r.height;
            c.border_width = r.border_width;
            XConfigureWindow(x_, r.window, r.value_mask & (CWX | CWY | CWWidth | CWHeight | CWBorderWidth), &c);
            XFlush(x_);
            break;
        }
        // Focus changes from grabs and ungrabs and focus moving to the pointer or to a window's
        // children are left alone.
        case FocusIn:
            // A program gave the keyboard to a window of its own: the manager takes it back.
            if (focus_ && e.xfocus.window != focus_ && e.xfocus.mode == NotifyNormal &&
                e.xfocus.detail != NotifyPointer && e.xfocus.detail != NotifyInferior)
                focusOn(focus_);
            break;
        // Forgets a focus window that is gone, so a later FocusIn is not steered back to it.
        case UnmapNotify:
            if (e.xunmap.window == focus_) focus_ = 0;
            break;
        case DestroyNotify:
            if (e.xdestroywindow.window == focus_) focus_ = 0;
            break;
        default: break;
    }
}

// focus_ is the window handle() steers the keyboard back to.
void PlainWindowManager::focusOn(XWindowId w) {
    focus_ = w;
    XSetInputFocus(x_, w, RevertToPointerRoot, CurrentTime);
    XFlush(x_);
}

}  // namespace view_testing

#endif
