#include "rt/qt/keyboard_window.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <utility>

#ifdef QV_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace rt::qt {

namespace {

#ifdef QV_HAVE_XCB

// The program's top-level window of an X window; null for another program's.
QWindow* windowOfX(xcb_window_t id) {
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && w->winId() == id) return w;
    return nullptr;
}

// Whether a focus event moves the keyboard to or from the window itself: the pointer's passing
// over a window and a move between a window and its inner windows do not.
bool movesTheKeyboard(uint8_t detail) {
    return detail != XCB_NOTIFY_DETAIL_POINTER && detail != XCB_NOTIFY_DETAIL_POINTER_ROOT &&
           detail != XCB_NOTIFY_DETAIL_NONE && detail != XCB_NOTIFY_DETAIL_INFERIOR;
}

#endif

}  // namespace

KeyboardWindow::KeyboardWindow(std::function<void(QWindow*)> given)
    : given_(std::move(given)), onX_(QGuiApplication::platformName() == QLatin1String("xcb")) {
#ifdef QV_HAVE_XCB
    if (onX_) QCoreApplication::instance()->installNativeEventFilter(this);
#else
    onX_ = false;
#endif
}

KeyboardWindow::~KeyboardWindow() {
    if (onX_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

QWindow* KeyboardWindow::window() const { return onX_ ? focused_.data() : QGuiApplication::focusWindow(); }

bool KeyboardWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
#ifdef QV_HAVE_XCB
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
        case XCB_FOCUS_IN: {
            const auto* in = static_cast<const xcb_focus_in_event_t*>(message);
            if (!movesTheKeyboard(in->detail)) break;
            focused_ = windowOfX(in->event);
            if (focused_ && given_) given_(focused_);
            break;
        }
        case XCB_FOCUS_OUT: {
            const auto* out = static_cast<const xcb_focus_out_event_t*>(message);
            if (movesTheKeyboard(out->detail) && focused_ && focused_->handle() && focused_->winId() == out->event)
                focused_ = nullptr;
            break;
        }
        default: break;
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false;  // the toolkit takes every event in as before
}

}  // namespace rt::qt
