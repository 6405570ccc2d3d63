#pragma once
// An X server as the operator and the desktop reach a program started on it: its windows by title
// and process, their places, the close box, the pointer and the keys (XTEST).
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's Display, named as Xlib names it

namespace view_testing {

using XWindowId = unsigned long;  // Xlib's Window

class Desk {
public:
    // The server of DISPLAY, or the one named (":5").
    explicit Desk(const QByteArray& display = {});
    ~Desk();
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    bool present() const { return x_ != nullptr; }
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

private:
    unsigned long atom(const char* name);
    void sendProtocol(XWindowId w, unsigned long protocol);
    QByteArray property(XWindowId w, const char* name, unsigned long type);

    _XDisplay* x_;
};

// The titles of Quorvex's windows the tests look for.
inline const QString kMainWindowTitle = QStringLiteral("Quorvex");
inline const QString kSplashTitle = QStringLiteral("ver....");

}  // namespace view_testing
