#pragma once
// The real view of the forms model: one top-level Qt window per form, standard Qt widgets for the
// controls, and the form's persistent picture painted underneath them. The model is the truth:
// the view mirrors every change the model reports, and turns what the user does into input
// actions that the run-time applies one at a time (Runtime::postInput). Only the close request runs
// at once: from the close box, and from the desktop's question before a log-off or shut-down.
//
// The application-wide event filter implements the keyboard rules of the program's forms (Tab
// ring, Enter/Space on buttons, Ctrl+Tab) and keeps every input away from a disabled form without
// greying it.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "rt/forms.hpp"
#include "rt/qt/keyboard_window.hpp"
#include "rt/runtime.hpp"

class QAbstractButton;
class QKeyEvent;
class QWidget;
class QWindow;

namespace rt::qt {

class FormWindow;

class View : public QObject, public ViewHooks {
public:
    // Registers itself as the runtime's view. Destroy the view before the runtime.
    explicit View(Runtime& rt);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void formCreated(Form& form) override;
    void formDestroyed(Form& form) override;
    void formChanged(Form& form, Aspect aspect) override;
    void controlChanged(Control& control, Aspect aspect) override;

    Runtime& runtime() const { return rt_; }
    // The top-level window of a form, its client area (picture and controls), a control's widget.
    QWidget* window(const Form& form) const;
    QWidget* clientArea(const Form& form) const;
    QWidget* widget(const Control& control) const;
    // The control a widget (or a widget inside it, such as a list's viewport) stands for.
    Control* control(const QWidget* widget) const;
    // Repaints the windows whose picture changed (before a pump, and before a modal box).
    void syncPictures();

    // User input for the model, applied later by the run-time's loop, one action at a time. An
    // action whose form (or control) is gone by then is dropped.
    void postFor(const Form& form, std::function<void(Form&)> action);
    // A control's input may go between two events once readyEarly holds for the control.
    void postFor(const Control& control, std::function<void(Control&)> action,
                 std::function<bool(const Control&)> readyEarly = {});
    // Called whenever input was posted (the platform stops waiting).
    void setInputNotifier(std::function<void()> notify) { notifyInput_ = std::move(notify); }
    // Asks the window system whether a key (virtual-key code) is held at this moment.
    void setKeyHeldNow(std::function<bool(int vk)> heldNow) { keyHeldNow_ = std::move(heldNow); }

    // Around every pump of window messages: before, repaint the windows whose picture changed and
    // delete the windows of destroyed forms; after, let a program end that the close box asked
    // for (inside a window message) go on to the loop.
    void beforePump();
    void afterPump();

    // The close box of a form's window: the close request runs at once; while a step runs it
    // waits for the step's end, and while one of the program's boxes is open it is refused.
    void closeRequested(Form& form);
    // The window system activated one of the program's windows. When a window waits over it (a
    // box, the toolkit's print dialog or chooser, a window over the disabled main window: the user
    // clicked the main window meanwhile), the innermost one that waits comes back in front and
    // takes the activation, as an owned window takes it from its owner. Desktops that keep no
    // window on top (Wayland, some X window managers) would otherwise leave it behind, the
    // program deaf to every key. The program's own activation of its disabled main window (kept
    // active while a window's start runs) is left alone.
    void windowActivated(QWindow* activated);
    // The operator pressed a mouse button on a disabled window of the program: as its activation,
    // the innermost window that waits over it comes back in front.
    void heldWindowClicked(QWindow* clicked);
    // The desktop asks before a log-off or shut-down whether the program may end (SessionClient,
    // on the session manager's turn to interact): the main window's close request runs at once,
    // also while another window of the program is open. False when the program declines, and
    // the session manager is then asked to cancel the log-off or shut-down.
    bool sessionEndRequested();
    // The session ends (the session manager's order to end): the program ends without any
    // question. Between events the end goes to the loop after this window message; in the middle
    // of a step (a box open, a wait) the process ends at once, as the session does not wait for
    // the step. Either way nothing is half-written: every file write is whole or not at all.
    void sessionEnds();
    // The window system activated, deactivated, minimized, restored or moved a window: the
    // model follows (a move reaches no event; a disabled window follows too).
    void windowStateFollows(const Form& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormWindow* windowOf(const Form& form) const;
    // The window that waits over an activated window: the active modal dialog, unless the
    // activated window is that dialog or one of its own; else the window over a disabled form.
    // Null when none waits.
    QWidget* waitingOver(QWindow* activated) const;
    // The window that takes the activation a disabled window was given; null when none does.
    FormWindow* windowOver(const Form& disabled) const;
    // The innermost window that waits over `window` in front, unless it is on its way there.
    void bringWaitingOver(QWindow* window);
    // The waiting window in front; a window system that does not honour the program's request
    // shows it anew.
    void bringWaitingToFront(QWidget& waiting);
    // The window system gave the keyboard to one of the program's windows (on X).
    void keyboardGiven(QWindow* given);
    // The window a form's window stays over: the main window's (when shown) for every other form.
    QWindow* ownerFor(const Form& form) const;
    bool routeKey(QWidget* target, QKeyEvent* key, Form& form);
    // Whether a key event is only the repeat of the Enter or Space that holds a button down: a
    // repeated key-down, or the key-up the window system sends between two repeats while the key
    // is still held. Such an event reaches no window, a box that opened meanwhile included.
    bool repeatOfHeldKey(const QKeyEvent* key);
    void typeTab(Control* focused);
    void mirrorForm(Form& form, Aspect aspect);
    // Runs a close request inside a window message; a program end it makes is kept for the loop.
    bool requestAtOnce(const std::function<bool()>& request);

    Runtime& rt_;
    std::unordered_map<const Form*, FormWindow*> windows_;
    std::unordered_map<const Control*, QWidget*> widgets_;
    std::unordered_map<const QWidget*, Control*> controls_;
    std::vector<FormWindow*> graveyard_;  // windows of destroyed forms, deleted at the next pump
    QPointer<QAbstractButton> pressed_;   // a button shown pressed by Enter or Space
    int heldKey_ = 0;                     // the Qt key that pressed it, until its real key-up
    std::optional<ProgramEnded> pendingEnd_;
    std::function<void()> notifyInput_;
    std::function<bool(int vk)> keyHeldNow_;
    const Control* inputOf_ = nullptr;  // the control whose user input the model is taking now
    std::shared_ptr<View*> self_;       // posted actions that need the view check it is still there
    // The forms (by serial) whose close request waits for the end of a step.
    std::set<std::uint64_t> closeWaiting_;
    // A window the view did something to, and when: the desktop's answer comes within two seconds.
    template <class W>
    struct Noted {
        QPointer<W> window;
        QElapsedTimer at;
        void note(W* w) {
            window = w;
            at.start();
        }
        // Whether `w` is the window noted, less than two seconds ago.
        bool lately(const W* w) const { return window && window == w && at.elapsed() < 2000; }
    };
    Noted<QWidget> shownAnew_;    // a waiting window shown anew, until the desktop activates it
    Noted<QWindow> askedActive_;  // the disabled window the program asked the desktop to activate
    bool frontCheckDue_ = false;  // whether the look, a moment after a bring to front, is still to come
    // Last, so that it goes first: it calls back into the view.
    KeyboardWindow keyboard_{[this](QWindow* given) { keyboardGiven(given); }};
};

}  // namespace rt::qt
