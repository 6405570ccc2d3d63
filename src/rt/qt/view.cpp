#include "rt/qt/view.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "rt/paths.hpp"
#include "rt/qt/accessible.hpp"
#include "rt/qt/cursor_file.hpp"
#include "rt/qt/form_window.hpp"
#include "rt/qt/known_keys.hpp"
#include "rt/qt/qtext.hpp"
#include "rt/qt/widgets.hpp"
#include "rt/qt/window_front.hpp"

namespace rt::qt {

namespace {

bool isTab(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }
// Enter (either of them) and Space press a focused button.
bool isPress(int key) {
    const KnownKey* known = knownKey(key);
    return known && (known->vk == vk::Enter || known->vk == vk::Space);
}

Form* findForm(Runtime& rt, std::uint64_t serial) {
    for (const auto& f : rt.forms())
        if (f->serial() == serial) return f.get();
    return nullptr;
}

Control* findControl(Runtime& rt, std::uint64_t formSerial, std::uint64_t serial) {
    if (Form* f = findForm(rt, formSerial))
        for (const auto& c : f->controls())
            if (c->serial() == serial) return c.get();
    return nullptr;
}

Qt::CursorShape pointerShape(int kind) {
    switch (kind) {
        case 1: return Qt::PointingHandCursor;
        case 2: return Qt::WaitCursor;
        default: return Qt::ArrowCursor;
    }
}

// The form's pointer: from its cursor file when that reads, else the stock shape.
QCursor pointerOf(const Form& form) {
    if (!form.pointerFile().empty()) {
        // A cursor read once is kept; a missing one is looked for again at the next move.
        static std::map<Bytes, QCursor> loaded;
        if (auto it = loaded.find(form.pointerFile()); it != loaded.end()) return it->second;
        if (auto cursor = loadCursorFile(nativePath(form.pointerFile())))
            return loaded.emplace(form.pointerFile(), *cursor).first->second;
    }
    return QCursor(pointerShape(form.pointer()));
}

// The program's window that has the active window's place, if it is one of ours.
FormWindow* activeFormWindow() { return dynamic_cast<FormWindow*>(QApplication::activeWindow()); }

}  // namespace

View::View(Runtime& rt) : rt_(rt), self_(std::make_shared<View*>(this)) {
    rt_.setView(this);
    qApp->installEventFilter(this);
    installAccessibleInterfaces();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) { windowActivated(focused); });
}

View::~View() {
    *self_ = nullptr;
    qApp->removeEventFilter(this);
    if (rt_.view() == this) rt_.setView(nullptr);
    for (auto& [form, window] : windows_) graveyard_.push_back(window);
    windows_.clear();
    widgets_.clear();
    controls_.clear();
    for (FormWindow* w : graveyard_) {
        w->detach();
        delete w;
    }
}

// ---- look-ups --------------------------------------------------------------------------------

FormWindow* View::windowOf(const Form& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second;
}

QWidget* View::window(const Form& form) const { return windowOf(form); }

QWidget* View::clientArea(const Form& form) const {
    FormWindow* w = windowOf(form);
    return w ? w->client() : nullptr;
}

QWidget* View::widget(const Control& control) const {
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

Control* View::control(const QWidget* w) const {
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        auto it = controls_.find(w);
        if (it != controls_.end()) return it->second;
    }
    return nullptr;
}

// ---- model -> view ---------------------------------------------------------------------------

void View::formCreated(Form& form) {
    auto* window = new FormWindow(*this, form);
    windows_[&form] = window;
    for (const auto& c : form.controls()) {
        QWidget* w = createControlWidget(*this, *c, window->client());
        if (!w) continue;
        widgets_[c.get()] = w;
        controls_[w] = c.get();
        for (Aspect a : {Aspect::Font, Aspect::Text, Aspect::Check, Aspect::Items, Aspect::Enabled, Aspect::Visible})
            mirrorControl(*c, w, a);
    }
    mirrorForm(form, Aspect::Pointer);
    if (form.visible()) mirrorForm(form, Aspect::Visible);
}

void View::formDestroyed(Form& form) {
    FormWindow* window = windowOf(form);
    if (!window) return;
    windows_.erase(&form);
    for (const auto& c : form.controls()) {
        auto it = widgets_.find(c.get());
        if (it == widgets_.end()) continue;
        controls_.erase(it->second);
        widgets_.erase(it);
    }
    // The window may be in the middle of one of its own events (a close request that destroyed
    // its form): it is deleted at the next pump, outside every event.
    window->detach();
    graveyard_.push_back(window);
}

void View::formChanged(Form& form, Aspect aspect) { mirrorForm(form, aspect); }

void View::controlChanged(Control& control, Aspect aspect) {
    QWidget* w = widget(control);
    if (!w) return;
    // The model taking the user's own edit: the widget shows that text already, or a newer one
    // typed since. Writing it back would undo the newer keys and move the caret.
    if (aspect == Aspect::Text && &control == inputOf_ && showsUserText(w)) return;
    mirrorControl(control, w, aspect);
}

void View::mirrorForm(Form& form, Aspect aspect) {
    FormWindow* w = windowOf(form);
    if (!w) return;
    switch (aspect) {
        case Aspect::Visible:
            if (form.visible()) w->keepOver(ownerFor(form));
            if (!form.visible()) w->hide();
            else if (form.minimized()) w->showMinimized();
            else w->show();
            break;
        case Aspect::Minimized:
            if (form.minimized()) w->showMinimized();
            else if (form.visible()) w->showNormal();
            break;
        case Aspect::Active:
            // The main window the program keeps active, disabled, while a window over it starts
            // is not asked for over that window where the desktop may grant the wish.
            if (form.active() && w->isVisible() && (form.enabled() || !activationIsAWish())) {
                if (!form.enabled() && !w->isActiveWindow()) askedActive_.note(w->windowHandle());
                activate(*w);
            }
            break;
        case Aspect::Topmost: w->applyFlags(); break;
        case Aspect::Caption: w->showCaption(); break;
        case Aspect::Pointer: w->setCursor(pointerOf(form)); break;
        case Aspect::Geometry: w->applyGeometry(); break;
        case Aspect::Focus: w->client()->setFocus(Qt::OtherFocusReason); break;
        case Aspect::Canvas: w->syncPicture(); break;
        case Aspect::ImeMode:
            for (const auto& c : form.controls())
                if (QWidget* cw = widget(*c)) mirrorImeMode(*c, cw, form.imeMode());
            break;
        case Aspect::Enabled:
            // Not greyed: the event filter keeps input away while the form is disabled.
            if (pressed_ && pressed_->window() == w) pressed_->setDown(false);
            // A click on a disabled form may have moved the window system's focus; the form takes
            // input again with the focus where the model has it.
            if (form.enabled()) {
                Control* focused = rt_.focusedControl();
                if (QWidget* cw = focused && &focused->form() == &form ? widget(*focused) : nullptr)
                    cw->setFocus(Qt::OtherFocusReason);
                else if (rt_.focusedForm() == &form) w->client()->setFocus(Qt::OtherFocusReason);
            }
            break;
        default: break;
    }
}

// ---- pumping ---------------------------------------------------------------------------------

void View::syncPictures() {
    for (auto& [form, window] : windows_) window->syncPicture();
}

void View::beforePump() {
    syncPictures();
    for (FormWindow* w : graveyard_) delete w;
    graveyard_.clear();
}

void View::afterPump() {
    if (!pendingEnd_) return;
    const ProgramEnded end = *pendingEnd_;
    pendingEnd_.reset();
    throw end;
}

// ---- view -> model ---------------------------------------------------------------------------

void View::postFor(const Form& form, std::function<void(Form&)> action) {
    // Input reaches a form only while it is enabled when the input is applied: an earlier event
    // may have disabled it (a window opened over it) after the user acted.
    rt_.postInput([&rt = rt_, serial = form.serial(), action = std::move(action)] {
        if (Form* f = findForm(rt, serial); f && f->enabled()) action(*f);
    });
    if (notifyInput_) notifyInput_();
}

void View::postFor(const Control& control, std::function<void(Control&)> action,
                   std::function<bool(const Control&)> readyEarly) {
    const std::uint64_t formSerial = control.form().serial(), serial = control.serial();
    auto apply = [&rt = rt_, formSerial, serial, self = self_, action = std::move(action)] {
        Control* c = findControl(rt, formSerial, serial);
        if (!c || !c->form().enabled() || !c->enabled()) return;
        View* view = *self;
        const Control* had = view ? std::exchange(view->inputOf_, c) : nullptr;
        const auto restore = qScopeGuard([&] {
            if (*self) (*self)->inputOf_ = had;
        });
        action(*c);
    };
    std::function<bool()> ready;
    if (readyEarly)
        ready = [&rt = rt_, formSerial, serial, readyEarly = std::move(readyEarly)] {
            const Control* c = findControl(rt, formSerial, serial);
            return !c || readyEarly(*c);  // input for a control that is gone is dropped at once
        };
    rt_.postInput(std::move(apply), std::move(ready));
    if (notifyInput_) notifyInput_();
}

bool View::requestAtOnce(const std::function<bool()>& request) {
    try {
        return request();
    } catch (const ProgramEnded& end) {
        // The program ended inside a window message: the loop ends it after the pump.
        pendingEnd_ = end;
        if (notifyInput_) notifyInput_();
        return true;
    }
}

void View::closeRequested(Form& form) {
    // While one of the program's boxes is open the request is refused, as the window system
    // refuses it for a window under a modal box; a desktop that sends it all the same (Wayland)
    // would otherwise stack the close question and the save question over the waiting box.
    if (QApplication::activeModalWidget()) return;
    // Taken in while a step runs (its key readings take in the window messages where the keys
    // come only as those, a wait for the data folder's lock serves the window system): the
    // request waits for the step's end, as the message would have. The requests for a window
    // taken while one already waits are that one: the operator is asked once.
    if (rt_.stepRunning()) {
        if (!closeWaiting_.insert(form.serial()).second) return;
        rt_.postInput([&rt = rt_, serial = form.serial(), self = self_] {
            if (!*self) return;
            (*self)->closeWaiting_.erase(serial);
            if (Form* f = findForm(rt, serial)) (*self)->closeRequested(*f);
        });
        if (notifyInput_) notifyInput_();
        return;
    }
    requestAtOnce([&form] { return form.userRequestClose(); });
}

void View::windowActivated(QWindow* activated) {
    if (!activated) return;
    if (shownAnew_.window && activated == shownAnew_.window->windowHandle()) {
        shownAnew_.window = nullptr;  // the desktop put it in front
        return;
    }
    if ((activated->flags() & Qt::Popup) == Qt::Popup) return;  // a menu or a list's drop-down
    // The program's own activation of its disabled main window (kept active while a window's
    // start runs) is left alone. Any other activation of a disabled window is the operator's, also
    // while the start of the window over it still waits for its turn.
    if (askedActive_.window == activated) {
        const bool asked = askedActive_.lately(activated);
        askedActive_.window = nullptr;
        if (asked) return;
    }
    bringWaitingOver(activated);
}

void View::heldWindowClicked(QWindow* clicked) {
    // The desktop put the clicked window in front and gave it the keyboard. The toolkit may tell
    // of no activation for it: on Wayland it takes the desktop's changes of the keyboard's window
    // in together once the program is back at its loop, and a busy program that meanwhile saw the
    // window it just showed get the keyboard and lose it again to this click is told that nothing
    // changed. The click itself always comes.
    if (clicked) bringWaitingOver(clicked);
}

void View::bringWaitingOver(QWindow* window) {
    QWidget* waiting = waitingOver(window);
    if (!waiting) return;
    // A window shown anew a moment ago is on its way in front: the window under it has the
    // keyboard until then (no click of the operator's), and a click and the activation it brings,
    // both told, show it anew once.
    if (shownAnew_.lately(waiting)) return;
    bringWaitingToFront(*waiting);
}

QWidget* View::waitingOver(QWindow* activated) const {
    // A modal dialog blocks every window of the program but its own: the innermost one waits.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        for (const QWindow* w = activated; w; w = w->transientParent())
            if (w == modal->windowHandle()) return nullptr;
        return modal;
    }
    for (const auto& [form, window] : windows_) {
        if (window->windowHandle() != activated) continue;
        return form->enabled() ? nullptr : windowOver(*form);
    }
    return nullptr;
}

void View::bringWaitingToFront(QWidget& waiting) {
    const auto showingAnew = [this](QWidget& w) {
        shownAnew_.note(&w);
        showAnew(w);
    };
    if (activationIsAWish()) {
        showingAnew(waiting);
        return;
    }
    activate(waiting);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    // An X window manager may honour neither the raise nor the activation (weston's keeps no window
    // over its owner): when a window the waiting one blocks still has the keyboard a moment later,
    // the waiting window is shown anew, as on Wayland.
    constexpr int kHonouredWithinMs = 400;
    if (frontCheckDue_) return;  // the look already to come sees this bring to front too
    frontCheckDue_ = true;
    QTimer::singleShot(kHonouredWithinMs, this, [this, showingAnew] {
        frontCheckDue_ = false;
        // Whichever window waits by then over the window that has the keyboard.
        QWindow* focused = keyboard_.window();
        if (QWidget* w = focused ? waitingOver(focused) : nullptr) showingAnew(*w);
    });
}

void View::keyboardGiven(QWindow* given) {
    // The toolkit passes the keyboard given to a window that a modal dialog blocks straight on to
    // the dialog, and tells of no activation: the view takes it as one once the event is in.
    if (!QApplication::activeModalWidget()) return;
    QTimer::singleShot(0, this, [this, w = QPointer<QWindow>(given)] {
        if (w) windowActivated(w);
    });
}

FormWindow* View::windowOver(const Form& disabled) const {
    const auto takes = [&](const Form* f) {
        FormWindow* w = f && f != &disabled && f->enabled() && f->visible() && !f->minimized() ? windowOf(*f) : nullptr;
        return w && w->isVisible() ? w : nullptr;
    };
    // The window the program holds active, else the newest of its windows that takes input.
    if (FormWindow* w = takes(rt_.activeForm())) return w;
    const auto& forms = rt_.forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (FormWindow* w = takes(it->get())) return w;
    return nullptr;
}

QWindow* View::ownerFor(const Form& form) const {
    const Form* main = rt_.mainForm();
    FormWindow* w = main && main != &form ? windowOf(*main) : nullptr;
    return w && w->isVisible() ? w->windowHandle() : nullptr;
}

bool View::sessionEndRequested() {
    return requestAtOnce([this] { return rt_.sessionEndRequested(); });
}

void View::sessionEnds() {
    if (rt_.stepRunning()) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    requestAtOnce([this]() -> bool { rt_.endProgram(0); });
}

void View::windowStateFollows(const Form& form) {
    // Decided when applied, from the window system's state at that moment; a disabled window
    // follows too (it can be minimized and restored like any other).
    rt_.postInput([&rt = rt_, serial = form.serial(), self = self_] {
        Form* found = findForm(rt, serial);
        View* view = *self;
        if (!found) return;
        Form& f = *found;
        FormWindow* w = view ? view->windowOf(f) : nullptr;
        if (!w) return;
        if (w->isMinimized() && !f.minimized()) f.minimize();
        else if (!w->isMinimized() && w->isVisible() && f.minimized()) f.restore();
        if (!w->isMinimized()) f.userMoved(w->x(), w->y());
        if (activeFormWindow() == w) {
            if (f.enabled() && !f.minimized() && rt.activeForm() != &f) rt.setActiveForm(&f);
        } else if (rt.activeForm() == &f && !activeFormWindow()) {
            rt.setActiveForm(nullptr);  // the user went to another program
        }
    });
    if (notifyInput_) notifyInput_();
}

// ---- the application-wide event filter -------------------------------------------------------

bool View::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationDeactivate) heldKey_ = 0;  // its key-up goes elsewhere
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        repeatOfHeldKey(static_cast<QKeyEvent*>(event)))
        return true;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::FocusIn: break;
        default: return false;
    }
    if (!watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    auto* window = dynamic_cast<FormWindow*>(target->window());
    if (!window || !window->form()) return false;
    Form& form = *window->form();
    // A disabled form takes no input and is not greyed; the window system may still hand the
    // keyboard focus to a clicked control, which the model does not follow. A click on it brings
    // the window that waits over it back in front.
    if (!form.enabled()) {
        if (event->type() == QEvent::MouseButtonPress) heldWindowClicked(window->windowHandle());
        return event->type() != QEvent::FocusIn;
    }

    if (event->type() == QEvent::FocusIn) {
        Control* c = control(target);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (c && reason == Qt::MouseFocusReason) {
            postFor(*c, [](Control& x) { x.setFocus(); });
        } else if (c && reason == Qt::ActiveWindowFocusReason) {
            // The user came back to this window: its control takes the focus again, unless the
            // model has the focus on this form already.
            postFor(*c, [](Control& x) {
                Runtime& rt = x.form().runtime();
                Control* had = rt.focusedControl();
                if (rt.focusedForm() != &x.form() && (!had || &had->form() != &x.form())) x.setFocus();
            });
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return routeKey(target, static_cast<QKeyEvent*>(event), form);
    return false;
}

bool View::routeKey(QWidget* target, QKeyEvent* key, Form& form) {
    const int k = key->key();
    if (!isTab(k) && !isPress(k)) return false;
    if (!target->window()->isActiveWindow() || (key->modifiers() & Qt::AltModifier)) return false;
    Control* focused = control(target);
    if (focused && !focused->enabled()) return true;
    const bool down = key->type() == QEvent::KeyPress;

    if (isTab(k)) {
        // Ctrl+Tab types a TAB into an edit or onto the form itself; elsewhere it moves like Tab.
        const bool typesTab = (key->modifiers() & Qt::ControlModifier) && (!focused || focused->kind() == Kind::Edit);
        if (typesTab) {
            if (down) typeTab(focused);
            return true;
        }
        if (down && !key->isAutoRepeat()) {
            const bool back = k == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            postFor(form, [back](Form& f) { f.tab(back); });
        }
        return true;
    }

    // Enter and Space press a focused button or check box: pressed on key-down, clicked on
    // key-up; the key itself never reaches it. Other controls take the key as usual.
    if (!focused || (focused->kind() != Kind::Button && focused->kind() != Kind::CheckBox)) return false;
    auto* button = dynamic_cast<QAbstractButton*>(widget(*focused));
    if (!button || key->isAutoRepeat()) return true;
    if (down) {
        button->setDown(true);
        pressed_ = button;
        heldKey_ = k;
    } else if (pressed_ == button) {
        button->setDown(false);
        pressed_ = nullptr;
        postFor(*focused, [](Control& x) { x.userClick(); });
    }
    return true;
}

bool View::repeatOfHeldKey(const QKeyEvent* key) {
    if (!heldKey_ || key->key() != heldKey_) return false;
    if (key->type() == QEvent::KeyPress) return true;  // no key-up came since the button's key-down
    // The window system marks most repeats; one it fails to mark (its key-down came late) is told
    // by the keyboard itself, which still holds the key.
    if (key->isAutoRepeat() || (keyHeldNow_ && keyHeldNow_(knownKey(heldKey_)->vk))) return true;
    heldKey_ = 0;
    return false;
}

void View::typeTab(Control* focused) {
    // On the form itself, and in a read-only edit, there is nothing to type into.
    if (!focused || focused->def().readOnly) return;
    QWidget* w = widget(*focused);
    if (auto* line = dynamic_cast<LineEdit*>(w)) line->typeText(QStringLiteral("\t"));
    else if (auto* text = dynamic_cast<QPlainTextEdit*>(w)) text->insertPlainText(QStringLiteral("\t"));
}

}  // namespace rt::qt
