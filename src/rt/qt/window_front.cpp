#include "rt/qt/window_front.hpp"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace rt::qt {

bool activationIsAWish() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void activate(QWidget& window) {
    if (window.isActiveWindow()) return;
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && !activationIsAWish()) window.raise();
    window.activateWindow();
}

void showAnew(QWidget& window) {
    // Hidden and shown through its window, not the widget: the widget's own hiding would end a
    // dialog's loop (the toolkit's print dialog and choosers run one) and its showing would select
    // an input box's whole text.
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible()) return;
    handle->hide();
    handle->show();
}

}  // namespace rt::qt
