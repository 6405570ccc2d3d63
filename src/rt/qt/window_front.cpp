#include "rt/qt/window_front.hpp"

#include <QGuiApplication>
#include <QWidget>

namespace rt::qt {

bool frontMeansShowingAnew() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void bringToFront(QWidget& window) {
    if (frontMeansShowingAnew()) {
        // A Wayland desktop may take a program's request to activate its own window only as a
        // wish for attention (sway marks it urgent, and it stays behind): shown anew, the window
        // comes in front and active as every new window does. The active window is in front.
        if (window.isActiveWindow()) return;
        window.hide();
        window.show();
        return;
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) window.raise();
    window.activateWindow();
}

}  // namespace rt::qt
