#include "x_desk.hpp"

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)

#include <QElapsedTimer>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace view_testing {

Desk::Desk(const QByteArray& display) : x_(XOpenDisplay(display.isEmpty() ? nullptr : display.constData())) {}

Desk::~Desk() {
    if (x_) XCloseDisplay(x_);
}

XWindowId Desk::window(qint64 pid, const QString& title) {
    if (!x_) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x_, children[i], &a) || a.map_state != IsViewable) continue;
        const QByteArray owner = property(children[i], "_NET_WM_PID", XA_CARDINAL);
        if (owner.size() < 4 || *reinterpret_cast<const quint32*>(owner.constData()) != pid) continue;
        const QString name = QString::fromUtf8(property(children[i], "_NET_WM_NAME", atom("UTF8_STRING")));
        const bool matches = title.startsWith(QStringLiteral("...")) ? name.endsWith(title.mid(3))
                             : title.endsWith(QStringLiteral("...")) ? name.startsWith(title.chopped(3))
                                                                     : name == title;
        if (matches) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

XWindowId Desk::waitForWindow(qint64 pid, const QString& title) {
    XWindowId found = 0;
    (void)QTest::qWaitFor([&] { return (found = window(pid, title)) != 0; }, 60000);
    return found;
}

bool Desk::waitUntilGone(qint64 pid, const QString& title) {
    return QTest::qWaitFor([&] { return window(pid, title) == 0; }, 30000);
}

XWindowId Desk::mainWindowOnceStarted(qint64 pid) {
    const XWindowId main = waitForWindow(pid, kMainWindowTitle);
    return main && waitUntilGone(pid, kSplashTitle) ? main : 0;
}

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

void Desk::movePointer(QPoint at) {
    XTestFakeMotionEvent(x_, -1, at.x(), at.y(), CurrentTime);
    XFlush(x_);
}

void Desk::click(QPoint at) {
    movePointer(at);
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    XFlush(x_);
}

unsigned long Desk::atom(const char* name) { return XInternAtom(x_, name, False); }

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

}  // namespace view_testing

#endif
