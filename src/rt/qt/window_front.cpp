#include "rt/qt/window_front.hpp"

#include <QGuiApplication>
#include <QWidget>

namespace rt::qt {

void bringToFront(QWidget& window) {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) {
        // A Wayland desktop may take a program's request to activate its own window only as a
        // wish for attention (sway marks it urgent, and it stays behind): shown anew, the window
        // comes in front and active as every new window does.
        window.hide();
        window.show();
        return;
    }
    if (platform != QLatin1String("offscreen")) window.raise();
    window.activateWindow();
}

}  // namespace rt::qt
