#include "rt/gui_init.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QGuiApplication>

namespace rt {

namespace {
// The off-screen platform reads its screens from a JSON file; without one it offers 800 x 600,
// too small for the main window.
constexpr const char* kScreenConfig = R"({
  "synchronousWindowSystemEvents": false,
  "windowFrameMargins": false,
  "screens": [ { "name": "Screen1280x1024", "x": 0, "y": 0, "width": 1280, "height": 1024,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ]
})";
}  // namespace

std::string offscreenPlatform() {
    static const std::string platform = [] {
        // One file for every process of this user, replaced whole so a reader never sees half of it.
        const QString file = QDir::temp().filePath(
            QStringLiteral("rt-offscreen-1280x1024-%1.json").arg(qEnvironmentVariable("USER")));
        QSaveFile out(file);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(kScreenConfig);
            out.commit();
        }
        return "offscreen:configfile=" + file.toStdString();
    }();
    return platform;
}

void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    // The application object keeps argc and argv for its whole life.
    static std::string platform = offscreenPlatform();
    static char arg0[] = "offscreen";
    static char arg1[] = "-platform";
    static char* argv[] = {arg0, arg1, platform.data(), nullptr};
    static int argc = 3;
    new QGuiApplication(argc, argv);  // lives until the process ends
}

}  // namespace rt
