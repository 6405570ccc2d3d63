#pragma once
// An X server as the operator and the desktop reach a program started on it: its windows by title
// and process, their places, the close box, the pointer and the keys (XTEST).
#include <QByteArray>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <thread>
#include <vector>

struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's Display, named as Xlib names it
union _XEvent;     // NOLINT(bugprone-reserved-identifier): Xlib's XEvent

namespace view_testing {

using XWindowId = unsigned long;  // Xlib's Window

// An X server of the test's own (scripts/xvfb.sh), of the given screen size, stopped with the
// object.
class PrivateXServer {
public:
    explicit PrivateXServer(const char* size = "1280x1024");
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    // ":N"; empty when the server did not start.
    const QByteArray& display() const { return display_; }

private:
    QTemporaryDir folder_;
    QByteArray display_;
};

class Desk {
public:
    // The server of DISPLAY, or the one named (":5").
    explicit Desk(const QByteArray& display = {});
    ~Desk();
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    bool present() const { return x_ != nullptr; }
    // The process's windows on the screen, from the bottom of the stacking to the top.
    std::vector<XWindowId> windows(qint64 pid);
    // A window of the process on the screen whose title is `title`, or ends with it when `title`
    // begins with "...", or begins with it when it ends with "..."; 0 when there is none.
    XWindowId window(qint64 pid, const QString& title);
    XWindowId waitForWindow(qint64 pid, const QString& title);
    bool waitUntilGone(qint64 pid, const QString& title);
    // Quorvex's main window once start-up is over (the splash gone); 0 when it never shows.
    XWindowId mainWindowOnceStarted(qint64 pid);
    // Where a window stands on the screen, in the server's pixels.
    QRect place(XWindowId w);
    // The close box of a window, as the window manager sends it.
    void close(XWindowId w);
    // The close box of a window, clicked again every other second until a window titled
    // `question` shows (a program takes no close request while its start-up still runs).
    XWindowId askToClose(qint64 pid, XWindowId w, const QString& question);
    // Return typed into a window (a box's default button).
    void pressReturn(XWindowId w);
    // A key pressed and let go in a window: the key by its symbol's name ("F7", "Return").
    void tap(XWindowId w, const char* keySym);
    // The keyboard given to a window.
    void focus(XWindowId w);
    // A key pressed in a window and held, and let go later wherever the keyboard is then.
    void hold(XWindowId w, const char* keySym);
    void letGo(const char* keySym);
    // The pointer moved to a place on the screen, in the server's pixels.
    void movePointer(QPoint at);
    // A left click at a place on the screen, in the server's pixels.
    void click(QPoint at);
    // Whether `over` is stacked above `under` (both top-level windows).
    bool stackedAbove(XWindowId over, XWindowId under);
    // The window that has the keyboard.
    XWindowId focused();

private:
    unsigned long atom(const char* name);
    void sendProtocol(XWindowId w, unsigned long protocol);
    QByteArray property(XWindowId w, const char* name, unsigned long type);

    _XDisplay* x_;
};

class QuorvexProcess;

// Starts `quorvex` on the X server `display` (":N"), with `extra` in its environment too, and
// returns its main window once start-up is over; 0 when it did not start or never showed it.
XWindowId startQuorvexOn(QuorvexProcess& quorvex, Desk& desk, const QByteArray& display,
                         QProcessEnvironment extra = {});

// A window manager of the test's own on a server, standing in for one that keeps no window over
// its owner and honours no program's raise or activation of its own window (weston's X window
// manager): a window that maps comes in front with the keyboard; a program's restacking is left
// undone and a program's change of the keyboard's window is undone at once; a click raises the
// clicked window and gives it the keyboard. It runs on a thread of its own while it lives.
class PlainWindowManager {
public:
    // Before any other X connection of the process.
    explicit PlainWindowManager(const QByteArray& display);
    ~PlainWindowManager();
    PlainWindowManager(const PlainWindowManager&) = delete;
    PlainWindowManager& operator=(const PlainWindowManager&) = delete;

    // Whether it took the server's windows (no other manager had them).
    bool managing() const { return managing_; }
    // What the manager does when the operator clicks a window: raised over every other, given the
    // keyboard.
    void clicked(XWindowId w);

private:
    void serve();
    void handle(_XEvent& event);
    void focusOn(XWindowId w);

    _XDisplay* x_;
    int orders_[2] = {-1, -1};  // the clicks, to the manager's thread (0: stop)
    int done_[2] = {-1, -1};    // a byte back for each click done
    bool managing_ = false;
    XWindowId focus_ = 0;
    std::thread thread_;
};

// The titles of Quorvex's windows the tests look for.
inline const QString kMainWindowTitle = QStringLiteral("Quorvex");
inline const QString kSplashTitle = QStringLiteral("ver....");

}  // namespace view_testing
