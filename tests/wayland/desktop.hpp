#pragma once
// The Wayland pass's desktop: the private compositor the pass's fixture started (scripts/sway.sh),
// reached as its user. Its windows as the compositor stacks and focuses them (swaymsg), keys
// typed through its virtual keyboard (wtype), clicks through the tests' own virtual pointer.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace wayland_testing {

// A change the compositor told of a window: "new", "title", "focus", "close"...
struct WindowEvent {
    QString change;
    QString title;
    qint64 pid = 0;
};

// One of a program's windows on the workspace.
struct Window {
    long id = 0;  // the compositor's
    QString title;
    bool focused = false;
    QRect content;  // the window's own surface, in the output layout
};

class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Empty when the compositor is there; else what is missing.
    QString problem() const { return problem_; }
    unsigned uid() const { return uid_; }
    unsigned gid() const { return gid_; }
    // The copy of one of the pass's programs (quorvex, zivedo...) that the compositor's user can
    // run, by its file name.
    QString program(const QString& name) const;
    // What a client of the compositor needs in its environment.
    QProcessEnvironment clientEnvironment() const;

    // The process's windows from the back to the front of the floating ones.
    std::vector<Window> windows(qint64 pid);
    // Polls (bounded, generous) until `holds` is true of the process's windows; false when it
    // never was.
    template <class Condition>
    bool awaitWindows(qint64 pid, Condition holds, int tenths = 300);
    // Every window event the compositor told of since the desktop was reached.
    const std::vector<WindowEvent>& events();
    // Polls (bounded, generous) until a window event of the process holds `is`.
    template <class Condition>
    bool awaitEvent(qint64 pid, Condition is, int tenths = 300);
    // The window manager's close request to a window (the close box's).
    bool close(const Window& window);
    // A window dragged by its title bar until its outer top-left is at (x, y) of the output layout.
    bool moveWindow(const Window& window, int x, int y);

    // wtype with these arguments (keys, holds, waits), as the compositor's user.
    bool type(const QStringList& arguments);
    // A left click at (x, y) of the output layout.
    bool click(int x, int y);
    // The pointer to (x, y) of the output layout.
    bool move(int x, int y);

private:
    bool runAsUser(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);
    bool order(const QByteArray& line);

    QString runtime_;
    QString programs_;
    QString problem_;
    unsigned uid_ = 0, gid_ = 0;
    QProcess pointer_;
    QProcess events_;  // the compositor's window events, one a line
    std::vector<WindowEvent> told_;
};

void pause(int ms);

template <class Condition>
bool Desktop::awaitWindows(qint64 pid, Condition holds, int tenths) {
    for (int i = 0; i < tenths; ++i) {
        if (holds(windows(pid))) return true;
        pause(100);
    }
    return false;
}

template <class Condition>
bool Desktop::awaitEvent(qint64 pid, Condition is, int tenths) {
    for (int i = 0; i < tenths; ++i) {
        for (const WindowEvent& e : events())
            if (e.pid == pid && is(e)) return true;
        pause(100);
    }
    return false;
}

}  // namespace wayland_testing
