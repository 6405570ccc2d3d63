/*
 * Tracks which of the program's form windows the pointer was last over, and where, through an
 * application-wide event filter. `position` turns that into a place in form coordinates: the
 * form's outer rectangle plus the frame model's client origin plus the pointer's floored position
 * in the client widget. When no visible form window is recorded, the pointer comes from
 * `serverPosition` (converted from the window system's pixels), falling back to the toolkit's
 * cursor position.
 */
#include "rt/qt/pointer_place.hpp"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "rt/forms.hpp"
#include "rt/qt/form_window.hpp"

namespace rt::qt {

namespace {

// Null when the native window belongs to no top-level widget, or to one that is not a FormWindow.
FormWindow* formWindowOf(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window) return dynamic_cast<FormWindow*>(top);
    return nullptr;
}

// A position in the window system's pixels in the toolkit's: each screen keeps its top-left
// corner, and its extent shrinks by the screen's scale.
QPoint fromServerPixels(QPoint p) {
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const qreal scale = s->devicePixelRatio();
        // For example, a screen at (1920,0) of 1280×720 with scale 2 spans 2560×1440 server
        // pixels. The point (2020,100) maps to (1920+50, 0+50) = (1970,50).
        if (!QRectF(QPointF(g.topLeft()), QSizeF(g.size()) * scale).contains(QPointF(p))) continue;
        const QPointF inside = QPointF(p - g.topLeft()) / scale;
        return g.topLeft() + QPoint(static_cast<int>(std::floor(inside.x())), static_cast<int>(std::floor(inside.y())));
    }
    // A point on no screen is returned unchanged.
    return p;
}

}  // namespace

PointerPlace::PointerPlace() { qApp->installEventFilter(this); }
PointerPlace::~PointerPlace() { qApp->removeEventFilter(this); }

bool PointerPlace::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: break;
        case QEvent::Leave:
            // Only a leave from the recorded window clears it, so a late leave from another window
            // does not drop a newer one.
            if (over_ && over_->windowHandle() == watched) over_ = nullptr;
            return false;
        default: return false;
    }
    // The window itself hears of every move over it, whichever of its widgets is under the pointer.
    if (!watched->isWindowType()) return false;
    const auto* window = static_cast<QWindow*>(watched);
    // The top-level widgets are searched only when the pointer shows up over a different window.
    if (!over_ || over_->windowHandle() != window) over_ = formWindowOf(window);
    // Enter and mouse events are all single-point events, giving the position in window
    // coordinates.
    if (over_) at_ = static_cast<QSinglePointEvent*>(event)->position();
    return false;
}

void PointerPlace::position(int& x, int& y) {
    if (over_ && over_->form() && over_->isVisible() && !over_->isMinimized()) {
        const Form& form = *over_->form();
        // Mapping from the window to its client widget removes the toolkit's own offset before the
        // form's frame model is applied.
        const QPointF inClient = over_->client()->mapFrom(over_.data(), at_);
        const Form::Rect r = form.outerRect();
        const auto [clientLeft, clientTop] = FrameModel::clientOrigin(form.def());
        x = r.left + clientLeft + static_cast<int>(std::floor(inClient.x()));
        y = r.top + clientTop + static_cast<int>(std::floor(inClient.y()));
        return;
    }
    QPoint p;
    // The callback gives the server's own pixels, which still need the screen scale applied.
    if (int sx = 0, sy = 0; serverPosition && serverPosition(sx, sy)) {
        p = fromServerPixels(QPoint(sx, sy));
    } else {
        p = QCursor::pos();
    }
    x = p.x();
    y = p.y();
}

}  // namespace rt::qt
