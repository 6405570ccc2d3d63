#include "rt/gui_init.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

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
        // One file for every process of this user. Many processes start at once (the test suites
        // run in parallel), so the file is never removed or rewritten in place: it is left alone when
        // it already holds the screens, else written under a name of this process's own and renamed
        // over, which a reader sees either whole or not yet replaced.
        const QString file = QDir::temp().filePath(QStringLiteral("rt-offscreen-1280x1024-%1.json").arg(::getuid()));
        QFile current(file);
        if (!current.open(QIODevice::ReadOnly) || current.readAll() != QByteArray(kScreenConfig)) {
            QTemporaryFile out(file + QStringLiteral(".XXXXXX"));
            out.setAutoRemove(false);
            if (out.open() && out.write(kScreenConfig) == qint64(qstrlen(kScreenConfig)) && out.flush()) {
                out.close();
                if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(file).constData()) != 0)
                    QFile::remove(out.fileName());
            } else {
                out.remove();
            }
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
