/*
 * Keeps a program's windows, focus, event queue and waiting user input, and drives them all from
 * one loop under one error model. forms_ owns the forms, and destroyWindow clears every other
 * pointer into a dying form (main, active, focus). Queued events carry the form's serial rather
 * than its address. runPending drains the queue, then the after-events actions, then one input,
 * and loopPass wraps that with pumping, timer ticks, the hook and a rest sized by restMs. Events,
 * the hook and after-events actions run through runStep, which hands unhandled errors to the
 * program-wide handler or to reportUnhandled, whose endProgram throws ProgramEnded out to run.
 */
#include "rt/runtime.hpp"

#include <algorithm>
#include <cstdio>
#include <new>

#include "rt/files.hpp"
#include "rt/identity.hpp"
#include "rt/text.hpp"

namespace rt {

namespace {
// The rest at the end of a pass when keys can only be polled, and the floor of every rest restMs
// gives.
constexpr int kLoopWaitMs = 20;
// The longest rest of a pass while nothing can be due.
constexpr long kLongestRestMs = 1000;
// Between two events, window messages are taken again once this much time has passed.
constexpr int kPumpBetweenEventsMs = 2;
// A timer raises its event on every 10th tick of its interval.
long eventPeriodMs(const Control& timer) { return 10L * timer.def().timerIntervalMs; }
}  // namespace

Runtime::Runtime(Services services, Bytes programName) : services_(services), programName_(std::move(programName)) {}

Runtime::~Runtime() {
    // Forms go before the view that mirrors them.
    view_ = nullptr;
    forms_.clear();
}

// ---- windows ---------------------------------------------------------------------------------

void Runtime::addFormDef(const FormDef& def) { defs_.push_back(&def); }

// A linear scan in the order definitions were added, matching names regardless of case; of two
// definitions with the same name only the first is ever found.
const FormDef* Runtime::findFormDef(std::string_view name) const {
    for (const FormDef* d : defs_)
        if (sameNameIgnoringCase(d->name, name)) return d;
    return nullptr;
}

// An unknown name raises DeadObject before anything is built. The view hears of the form before
// any record is queued. START is queued, then RESIZE for a window shown at creation, each only if
// the form has a procedure for it. The form becomes active only when its definition is both shown
// and enabled.
Form& Runtime::createWindow(std::string_view defName) {
    const FormDef* def = findFormDef(defName);
    if (!def) raise(err::DeadObject);
    forms_.push_back(std::make_unique<Form>(*this, *def, nextSerial()));
    Form& form = *forms_.back();
    if (view_) view_->formCreated(form);
    post(form, nullptr, Ev::Start);
    if (def->shownAtCreation) {
        form.show(true);
        post(form, nullptr, Ev::Resize);
        if (def->enabled) setActiveForm(&form);
    }
    return form;
}

void Runtime::destroyWindow(Form*& form) {
    if (!alive(form)) {
        form = nullptr;
        return;
    }
    // The pointer is copied before the caller's reference is cleared, so the form stays reachable
    // even when that reference is one of the fields cleared below.
    Form* doomed = form;
    form = nullptr;
    if (focusControl_ && &focusControl_->form() == doomed) focusControl_ = nullptr;
    if (focusForm_ == doomed) focusForm_ = nullptr;
    if (active_ == doomed) active_ = nullptr;
    if (main_ == doomed) main_ = nullptr;
    // The view is told while the form still exists; erasing it from forms_ frees it, and records
    // still queued for it are dropped in dispatch because no owned form has their serial.
    if (view_) view_->formDestroyed(*doomed);
    forms_.erase(std::remove_if(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == doomed; }),
                 forms_.end());
}

// The holder is emptied first; the copy then goes through the pointer overload, which does nothing
// for a form that is no longer owned.
void Runtime::destroyWindow(FormRef& holder) {
    Form* form = holder.get();
    holder = {};
    destroyWindow(form);
}

bool Runtime::alive(const Form* form) const {
    if (!form) return false;
    return std::any_of(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == form; });
}

// Setting the same form again notifies nobody. The old form is told only while it is still owned,
// then the new one; null tells only the old.
void Runtime::setActiveForm(Form* form) {
    if (active_ == form) return;
    Form* old = active_;
    active_ = form;
    if (old && alive(old)) old->notify(Aspect::Active);
    if (form) form->notify(Aspect::Active);
}

// ---- focus -----------------------------------------------------------------------------------

void Runtime::moveFocus(Control* control, Form* formItself) {
    // Nothing happens when the control already has the focus, or when the form itself is asked
    // again while no control holds it.
    if (control && control == focusControl_) return;
    if (!control && formItself == focusForm_ && !focusControl_) return;
    Control* loser = focusControl_;
    focusControl_ = control;
    // Fields change before anything is posted; the loser's KILLFOCUS is queued ahead of the
    // gainer's SETFOCUS, and giving the focus to the form itself posts no SETFOCUS.
    focusForm_ = control ? nullptr : formItself;
    if (loser) post(loser->form(), loser, Ev::KillFocus);
    if (control) post(control->form(), control, Ev::SetFocus);
    // The view hears only of the gainer; when both arguments are null it hears nothing.
    if (view_) {
        if (control) view_->controlChanged(*control, Aspect::Focus);
        else if (formItself) view_->formChanged(*formItself, Aspect::Focus);
    }
}

// ---- events ----------------------------------------------------------------------------------

bool Runtime::post(Form& form, Control* control, Ev ev, const EventArgs& extra) {
    // The event's number indexes the procedure table of the control when one is given, else of the
    // form; no procedure means nothing is queued.
    const Procedure* proc = control ? control->procs[static_cast<int>(ev)] : form.procs[static_cast<int>(ev)];
    if (!proc) return false;
    // At most one TIMER record per control waits: the flag is set only after the queue accepts the
    // record, and dispatch clears it when the record comes up.
    if (ev == Ev::Timer && control) {
        if (control->timerPending) return false;
    }
    EventRecord r;
    r.proc = proc;
    // The serial, not the pointer, lets dispatch tell that the form was destroyed meanwhile.
    r.formSerial = form.serial();
    r.ev = ev;
    r.args = extra;
    // The form and control in the args are overwritten, whatever extra held.
    r.args.form = &form;
    r.args.control = control;
    if (!queue_.post(r)) return false;
    if (ev == Ev::Timer && control) control->timerPending = true;
    return true;
}

bool Runtime::dispatchOne() {
    if (queue_.empty()) return false;
    EventRecord r = queue_.take();
    dispatch(r);
    return true;
}

void Runtime::dispatch(EventRecord& r) {
    // An event whose window was destroyed before its turn is dropped.
    Form* form = nullptr;
    for (const auto& f : forms_)
        if (f->serial() == r.formSerial) form = f.get();
    if (!form) return;
    // Cleared before the procedure runs, so a tick during it can queue the next TIMER.
    if (r.ev == Ev::Timer && r.args.control) r.args.control->timerPending = false;
    // Click and mouse-down leave their position on the form before their procedure runs.
    if (r.ev == Ev::Click || r.ev == Ev::MouseDown) {
        form->eventX_ = r.args.x;
        form->eventY_ = r.args.y;
    }
    runStep([&] { (*r.proc)(r.args); });
}

// Skips the queue and the serial check; the caller's args get the form written in, and the control
// is left as the caller set it.
void Runtime::runAtOnce(Form& form, Ev ev, EventArgs& args) {
    const Procedure* proc = form.procs[static_cast<int>(ev)];
    if (!proc) return;
    args.form = &form;
    runStep([&] { (*proc)(args); });
}

bool Runtime::sessionEndRequested() {
    // While any step is under way the answer is no without asking; with no main window the program
    // may end.
    if (stepsRunning_ > 0) return false;
    return !main_ || main_->closeRequest(kCloseBySessionEnd);
}

void Runtime::postInput(std::function<void()> action, std::function<bool()> readyEarly) {
    inputs_.push_back({std::move(action), std::move(readyEarly)});
}

void Runtime::afterPendingEvents(std::function<void()> action) { afterEvents_.push_back(std::move(action)); }

// Requires a waiting input. The action is taken off before it runs, so it may post more input or
// re-enter runPending without finding itself at the front.
void Runtime::applyInput() {
    auto action = std::move(inputs_.front().action);
    inputs_.pop_front();
    action();
}

// Only the front input can go early, only when no after-events action waits, and only if it has a
// readiness test that holds now.
bool Runtime::inputReadyEarly() const {
    if (inputs_.empty() || !afterEvents_.empty()) return false;
    const auto& ready = inputs_.front().readyEarly;
    return ready && ready();
}

void Runtime::runPending() {
    // Window messages are taken between events too once some time has passed (an event's own
    // pause): a key typed meanwhile can reach the next event, and the windows show the last one.
    std::int64_t pumped = services_.clock->nowMs();
    // Each turn takes one step by priority (early input, one event, one after-events action, one
    // plain input) and restarts from the top, so events queued by an input or an action run before
    // the next input.
    for (;;) {
        if (ended_) return;
        if (inputReadyEarly()) {
            applyInput();
            continue;
        }
        if (dispatchOne()) {
            const std::int64_t now = services_.clock->nowMs();
            // Example: with pumped at 1000, an event ending at 1001 takes no messages; one ending
            // at 1002 pumps and moves pumped to 1002.
            if (services_.platform && now - pumped >= kPumpBetweenEventsMs) {
                services_.platform->pump();
                pumped = now;
            }
            continue;
        }
        if (!afterEvents_.empty()) {
            auto action = std::move(afterEvents_.front());
            afterEvents_.pop_front();
            runStep(action);
            continue;
        }
        if (!inputs_.empty()) {
            applyInput();
            continue;
        }
        return;
    }
}

// ---- errors ----------------------------------------------------------------------------------

void Runtime::armProgramHandler(ErrorHandler handler) { handler_ = std::move(handler); }

void Runtime::runStep(const std::function<void()>& step, int line) {
    struct Running {
        int& steps;
        // Nesting count: raised on entry and lowered by the destructor on every exit, a
        // ProgramEnded passing through included, so sessionEndRequested sees steps still under
        // way.
        explicit Running(int& count) : steps(++count) {}
        ~Running() { --steps; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(stepsRunning_);
    int number = 0;
    std::string what;
    try {
        step();
        return;
    } catch (const Error& e) {
        number = e.number;
        what = e.what();
    } catch (const std::bad_alloc&) {
        // Carries no text, so nothing goes to stderr for it.
        number = err::OutOfMemory;  // a file or text too large to hold: an error, not a crash
    }
    // No handler, or an error from a step nested inside the running handler, ends the program
    // here; reportUnhandled never returns.
    if (!handler_ || handling_) {
        // The program ends on this error: the log keeps its detail (the file and the reason).
        if (!what.empty()) std::fprintf(stderr, "%s: %s\n", programName_.c_str(), what.c_str());
        reportUnhandled(number, line);
    }
    programError(number);
}

void Runtime::programError(int number) {
    // Marks the handler as running so a step nested in it ends the program instead of re-entering
    // it; an Error the handler throws is reported and ends the program.
    handling_ = true;
    try {
        handler_(number);
    } catch (const Error& e) {
        handling_ = false;
        reportUnhandled(e.number, 0);
    }
    handling_ = false;
}

void Runtime::reportUnhandled(int number, int line) {
    char report[96];
    // The name and line go through a 96-byte buffer, so a longer name is cut there.
    std::snprintf(report, sizeof report, "%s [%d", programName_.c_str(), line);
    Bytes text = "\r\n" + Bytes(report) + sj(u8"行]:エラー[") + std::to_string(number) + "]";
    try {
        // Owned by the active window, else the main one. Help shows the box again after showHelp;
        // any other answer, or an Error from the box, ends with exit code 1.
        while (services_.dialogs->messageBox(active_ ? active_ : main_, programName_ + ".EXE", text, box::OkHelp,
                                             box::IconExclamation) == box::AnsHelp)
            showHelp();
    } catch (const Error&) {
        // The report is the last word; nothing is left to tell a failure to.
    }
    endProgram(1);
}

void Runtime::showHelp() {
    const Bytes& help = identity().helpFile;
    try {
        // An empty help name or a missing file goes straight to the beep, as does an Error from
        // the check or from opening.
        if (!help.empty() && fileExists(help)) {
            services_.shell->open(help);
            return;
        }
    } catch (const Error&) {
        // No program shows the file, or it cannot be looked at: the beep says so.
    }
    services_.media->beep();
}

void Runtime::endProgram(int exitCode) {
    // Set first so runPending and loopPass stop at their next check; each destroyWindow gets its
    // own copy from the order list, so erasing from forms_ does not disturb the walk.
    ended_ = true;
    // Every window closes without its close request, the main window last.
    std::vector<Form*> order;
    for (const auto& f : forms_)
        if (f.get() != main_) order.push_back(f.get());
    if (main_) order.push_back(main_);
    for (Form* f : order) destroyWindow(f);
    throw ProgramEnded{exitCode};
}

// ---- the main loop ---------------------------------------------------------------------------

void Runtime::pump() {
    if (services_.platform) services_.platform->pump();
    tickTimers();
}

void Runtime::tickTimers() {
    const std::int64_t now = services_.clock->nowMs();
    // The first call only sets the starting time; a clock that has not moved adds nothing.
    if (lastTickMs_ < 0) lastTickMs_ = now;
    const long elapsed = static_cast<long>(now - lastTickMs_);
    lastTickMs_ = now;
    if (elapsed <= 0) return;
    for (const auto& f : forms_) {
        for (Control* c : f->timers()) {
            if (!c->timerEnabled()) continue;
            const long period = eventPeriodMs(*c);
            // Disabled timers keep what they had gathered. Example: interval 5 gives a 50 ms
            // period; 45 gathered plus a 12 ms tick makes 57, posts one TIMER and keeps 7. A tick
            // spanning several periods still posts only one.
            c->timerElapsedMs += elapsed;
            if (c->timerElapsedMs >= period) {
                c->timerElapsedMs %= period;
                post(*f, c, Ev::Timer);
            }
        }
    }
}

int Runtime::restMs() const {
    if (!services_.keys || !services_.keys->quietUntilPressed()) return kLoopWaitMs;
    // At rest nothing but a timer needs a pass: input and a polled key going down end the wait.
    const long sinceTick = lastTickMs_ < 0 ? 0 : static_cast<long>(services_.clock->nowMs() - lastTickMs_);
    long rest = kLongestRestMs;
    for (const auto& f : forms_) {
        for (const Control* c : f->timers()) {
            if (!c->timerEnabled()) continue;
            // Example: a 50 ms period, 30 gathered and 5 ms since the tick give 15, raised to 20.
            // With no enabled timer the rest is 1000; an overdue timer goes negative and also
            // becomes 20.
            rest = std::min(rest, eventPeriodMs(*c) - c->timerElapsedMs - sinceTick);
        }
    }
    return static_cast<int>(std::max<long>(rest, kLoopWaitMs));
}

void Runtime::loopPass() {
    pump();
    runPending();
    if (ended_) return;
    // The hook runs as its own step after the queue is drained; the pass rests only when no input
    // or event waits, so whatever the hook queued runs in the next pass without a rest.
    if (loopHook_) runStep(loopHook_);
    if (services_.platform && inputs_.empty() && queue_.empty()) services_.platform->waitForInput(restMs());
}

int Runtime::run() {
    try {
        // Only ProgramEnded leaves the loop; nothing else is caught here.
        for (;;) loopPass();
    } catch (const ProgramEnded& e) {
        return e.exitCode;
    }
}

// ---- services with the program's rules -------------------------------------------------------

template <class F>
void Runtime::aroundModal(F&& f) {
    Control* had = focusControl_;
    if (had) post(had->form(), had, Ev::KillFocus);
    f();
    // SETFOCUS is queued back only if the same control still holds the focus after the box; both
    // records run after the box closes.
    if (had && focusControl_ == had) post(had->form(), had, Ev::SetFocus);
}

int Runtime::messageBox(Form* owner, const Bytes& title, const Bytes& text, int buttons, int icon) {
    // Sets above 5 raise InvalidCall, so a program cannot ask for the run-time's own OkHelp set; a
    // destroyed owner raises NoWindow, and a null owner means the main window.
    if (buttons < 0 || buttons > 5 || icon < 0 || icon > 4) raise(err::InvalidCall);
    if (owner && !alive(owner)) raise(err::NoWindow);
    int answer = 0;
    aroundModal([&] { answer = services_.dialogs->messageBox(owner ? owner : main_, title, text, buttons, icon); });
    return answer;
}

Bytes Runtime::inputBox(Form* owner, const Bytes& title, const Bytes& prompt, const Bytes& initial) {
    Bytes answer;
    // A null owner means the main window; the answer passes on as the dialogs give it,
    // kInputCancelled included.
    aroundModal([&] { answer = services_.dialogs->inputBox(owner ? owner : main_, title, prompt, initial); });
    return answer;
}

void Runtime::waitTicks(int n) {
    // Example: 100 ticks sleep 1000 ms; the ceiling of 65535 gives 655350 ms, within an int.
    // Drawing is put on the screen first, since the sleep takes no messages.
    if (n < 0 || n > 65535) raise(err::InvalidCall);
    if (services_.platform) services_.platform->showChanges();
    services_.clock->sleepMs(n * 10);
}

}  // namespace rt
