#pragma once
// Which of the program's windows has the keyboard, as the window system has it.
//
// On X the toolkit hands the keyboard that the window manager gives to a window a modal box
// blocks straight on to the box, and tells the program nothing of it. A window manager that
// undoes a program's own change of the keyboard's window (weston's X window manager) then leaves
// the keyboard with the blocked window and the box behind it: this watch hears of it. Elsewhere
// the toolkit's own focus window is the answer.
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWindow>
#include <functional>

namespace rt::qt {

class KeyboardWindow : public QAbstractNativeEventFilter {
public:
    // `given` runs whenever the X server gives the keyboard to one of the program's windows,
    // before the toolkit has taken the event in.
    explicit KeyboardWindow(std::function<void(QWindow*)> given);
    ~KeyboardWindow() override;
    KeyboardWindow(const KeyboardWindow&) = delete;
    KeyboardWindow& operator=(const KeyboardWindow&) = delete;

    // The program's window that has the keyboard; null while another program's window has it.
    QWindow* window() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void(QWindow*)> given_;
    bool onX_ = false;
    QPointer<QWindow> focused_;  // on X: the window the server last gave the keyboard to
};

}  // namespace rt::qt
