// Quorvex on scaled screens and on a small one, each row on an X server of its own of the row's
// size with the real `quorvex` binary at the row's scale (QT_SCALE_FACTOR): the main window keeps
// its top strip (title bar, help and version hot spots) on the screen, and the birthday and sex
// fields' one-time hints come when the operator's pointer (XTEST, in the server's pixels) rests
// on their fields.
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>

#include "quorvex_process.hpp"
#include "rt/text.hpp"
#include "x_desk.hpp"

namespace view_testing {
namespace {

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)

struct ScreenCase {
    const char* size;
    const char* scale;  // QT_SCALE_FACTOR
};

struct HintField {
    const char* control;   // of the main window
    const char8_t* title;  // the hint box's
};

TEST(ScaledScreen, TheMainWindowKeepsItsTopStripOnTheScreenAndTheHintsComeOverTheirFields) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    const ScreenCase screens[] = {
        {"1366x768", "1"},
        {"2560x1440", "1.25"},
        {"2560x1440", "1.5"},
        {"2560x1440", "2"},
    };
    const HintField hints[] = {{"EDIT85", u8"生年月日"}, {"EDIT87", u8"性別"}};
    // One row's failure stops that row only.
    const auto row = [&](const ScreenCase& c) {
        PrivateXServer server(c.size);
        ASSERT_FALSE(server.display().isEmpty()) << "the test's X server did not start";
        Desk desk(server.display());
        ASSERT_TRUE(desk.present());
        QuorvexProcess quorvex;
        QProcessEnvironment scaled;
        scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.scale));
        const XWindowId main = startQuorvexOn(quorvex, desk, server.display(), scaled);
        ASSERT_NE(main, 0u) << "Quorvex starts and shows its window";
        const qint64 pid = quorvex.process().processId();

        // No window manager here: the window's place is its client area's.
        const QRect place = desk.place(main);
        EXPECT_GE(place.left(), 0) << "the window's left edge is on the screen";
        EXPECT_GE(place.top(), 0) << "the top strip with the help and version hot spots is on the screen";

        const double scale = QByteArray(c.scale).toDouble();
        for (const HintField& h : hints) {
            SCOPED_TRACE(h.control);
            const QString title = QString::fromUtf8(reinterpret_cast<const char*>(h.title));
            desk.movePointer(place.topLeft() + middleOf(h.control, scale));
            const XWindowId box = desk.waitForWindow(pid, title);
            ASSERT_NE(box, 0u) << "the hint comes with the pointer resting on its field";
            desk.pressReturn(box);
            ASSERT_TRUE(desk.waitUntilGone(pid, title));
        }
    };
    for (const ScreenCase& c : screens) {
        SCOPED_TRACE(std::string(c.size) + " at scale " + c.scale);
        row(c);
    }
}

#else

TEST(ScaledScreen, TheMainWindowFitsAndTheHintsComeOverTheirFields) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    FAIL() << "built without X11 and XTEST (libx11-dev, libxtst-dev): scripts/setup.sh installs them";
}

#endif

}  // namespace
}  // namespace view_testing
