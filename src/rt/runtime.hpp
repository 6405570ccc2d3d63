#pragma once
// The run-time context: the procedure table, the event queue, the windows, the services, the
// error model and the main loop.
//
// Error model: rt operations throw rt::Error. A procedure with its own handler catches around the
// steps it covers. An error no procedure handles unwinds to the main-program step that was
// running (one start-up step, or one queued event in the loop); the program-wide handler then
// acts and the program goes on with the next step. Before the handler is armed, or when the
// handler itself fails, the run-time's own report box ends the program.
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "rt/error.hpp"
#include "rt/events.hpp"
#include "rt/forms.hpp"
#include "rt/services.hpp"

namespace rt {

// Thrown by endProgram(); unwinds everything up to main(). Never catch it in program code.
struct ProgramEnded {
    int exitCode = 0;
};

class Runtime {
public:
    Runtime(Services services, Bytes programName);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Services& services() { return services_; }
    Dialogs& dialogs() { return *services_.dialogs; }
    Clock& clock() { return *services_.clock; }
    Env& env() { return *services_.env; }
    Keys& keys() { return *services_.keys; }
    Clipboard& clipboard() { return *services_.clipboard; }
    Shell& shell() { return *services_.shell; }
    Media& media() { return *services_.media; }
    Printer& printer() { return *services_.printer; }
    const Bytes& programName() const { return programName_; }

    Procedures& procedures() { return procs_; }
    EventQueue& queue() { return queue_; }
    void setView(ViewHooks* view) { view_ = view; }
    ViewHooks* view() const { return view_; }

    // ---- windows ---------------------------------------------------------------------------
    void addFormDef(const FormDef& def);  // kept by reference; definitions live for the run
    const FormDef* findFormDef(std::string_view name) const;
    // CREATEWINDOW: builds the form from its definition (shown only if the definition says so),
    // queues its START event. Unknown definition: raises 1017.
    Form& createWindow(std::string_view defName);
    // DESTROYWINDOW: closes the window without its close request; the holder becomes empty.
    void destroyWindow(Form*& form);
    void destroyWindow(FormRef& holder);
    // CHECKOBJECT: true exactly while the holder refers to a live window.
    bool alive(const Form* form) const;
    Form* mainForm() const { return main_; }
    void setMainForm(Form& form) { main_ = &form; }
    const std::vector<std::unique_ptr<Form>>& forms() const { return forms_; }
    Form* activeForm() const { return active_; }
    void setActiveForm(Form* form);

    // ---- focus -----------------------------------------------------------------------------
    // The control or form holding the keyboard focus (one of them is null).
    Control* focusedControl() const { return focusControl_; }
    Form* focusedForm() const { return focusForm_; }
    // Moves the focus: KILLFOCUS of the loser is queued before SETFOCUS of the gainer; nothing
    // happens when the control holds the focus already.
    void moveFocus(Control* control, Form* formItself);

    // ---- events ----------------------------------------------------------------------------
    // Queues a record when a procedure exists for it. Returns whether it was queued.
    bool post(Form& form, Control* control, Ev ev, const EventArgs& extra = {});
    // Runs one queued event (CALLEVENT) under the error model; false when none was waiting.
    bool dispatchOne();
    // Runs a form's event at once (the close request), under the error model.
    void runAtOnce(Form& form, Ev ev, EventArgs& args);
    // Before a log-off or shut-down the desktop asks whether the program may end: the main
    // window's close request runs at once (kCloseBySessionEnd), also while another window of the
    // program has disabled the main window. True when the program may end; false when it
    // declines: its close request kept it running, or a step of the program is running (one of
    // its boxes is open, or it waits for another program) and nothing is asked in the middle of
    // that. A program that agrees usually ends itself inside the request (ProgramEnded).
    bool sessionEndRequested();
    // User input waits here and is applied one input at a time, each when no event is pending,
    // so that every key press reaches its field as its own change. An input with a readiness test
    // may go earlier, between two events, as soon as the test holds (a key for a key field that
    // is empty again: the next queued run of the field's handler sees it).
    void postInput(std::function<void()> action, std::function<bool()> readyEarly = {});
    bool inputWaiting() const { return !inputs_.empty(); }
    // Runs an action of the program's own once every event now queued (and every event those
    // queue in turn) has run, before any waiting user input is applied: the clean state after
    // Save, Open and Clear is set this way, after their own change events.
    void afterPendingEvents(std::function<void()> action);
    // Runs queued events; whenever the queue is empty, first the actions waiting for that, then
    // one waiting input; until all are empty. Input ready early goes between events, and
    // window messages are taken between events once 2 ms or more have passed.
    void runPending();

    // ---- errors ----------------------------------------------------------------------------
    using ErrorHandler = std::function<void(int number)>;
    void armProgramHandler(ErrorHandler handler);
    // Runs one main-program step; an error it does not handle goes to the program-wide handler
    // (or ends the program with the run-time's own report before the handler is armed).
    void runStep(const std::function<void()>& step, int line = 0);
    // The run-time's own report of an unhandled error, a box with OK and Help; then the program
    // ends. Help opens the identity's help file when it exists, else it beeps; the box stays.
    [[noreturn]] void reportUnhandled(int number, int line);
    [[noreturn]] void endProgram(int exitCode = 0);
    bool ended() const { return ended_; }
    // Whether a step of the program is under way (a box inside one runs the window system).
    bool stepRunning() const { return stepsRunning_ > 0; }

    // ---- the main loop ---------------------------------------------------------------------
    // The program's own polling in each pass (the function keys).
    void setLoopHook(std::function<void()> hook) { loopHook_ = std::move(hook); }
    // One pass: take window messages, run everything queued, poll, wait up to restMs() for input.
    void loopPass();
    // How long a pass waits for input at its end: 20 ms; while the keys are quiet until pressed,
    // until the next timer is due (at least 20 ms, at most a second).
    int restMs() const;
    // Loops until the program ends; returns the exit code.
    int run();
    // Takes waiting window messages (user input is collected, nothing runs) and ticks timers.
    void pump();
    // Timers raise their TIMER event on every 10th tick of their interval; at most one record per
    // timer waits in the queue.
    void tickTimers();

    // ---- services with the program's rules -------------------------------------------------
    // A modal box moves the focus away and back: the focused control's KILLFOCUS is queued before
    // the box, its SETFOCUS after it.
    int messageBox(Form* owner, const Bytes& title, const Bytes& text, int buttons, int icon);
    Bytes inputBox(Form* owner, const Bytes& title, const Bytes& prompt, const Bytes& initial);
    // WAITTICKS: sleeps n x 10 ms and handles no window message; what was drawn or written into
    // the windows before it is on the screen during the pause.
    void waitTicks(int n);

private:
    friend class Control;
    // The serial for a new window or control.
    std::uint64_t nextSerial() { return ++serial_; }

    void dispatch(EventRecord& record);
    void applyInput();
    bool inputReadyEarly() const;
    void programError(int number);
    void showHelp();
    template <class F>
    void aroundModal(F&& f);

    Services services_;
    Bytes programName_;
    Procedures procs_;
    EventQueue queue_;
    ViewHooks* view_ = nullptr;
    std::vector<const FormDef*> defs_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* main_ = nullptr;
    Form* active_ = nullptr;
    Control* focusControl_ = nullptr;
    Form* focusForm_ = nullptr;
    struct Input {
        std::function<void()> action;
        std::function<bool()> readyEarly;
    };
    std::deque<Input> inputs_;
    std::deque<std::function<void()>> afterEvents_;
    ErrorHandler handler_;
    bool handling_ = false;
    int stepsRunning_ = 0;  // main-program steps under way (a box inside one runs the window system)
    bool ended_ = false;
    std::function<void()> loopHook_;
    std::int64_t lastTickMs_ = -1;
    std::uint64_t serial_ = 0;
};

}  // namespace rt
