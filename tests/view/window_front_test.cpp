// The window that waits for the operator comes back in front when the operator clicks the main
// window, under an X window manager that keeps no window over its owner and honours no program's
// raise or activation of its own window (weston's X window manager behaves so): the test's own
// manager on an X server of the test's own, with the real `quorvex`.
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "quorvex_process.hpp"
#include "x_desk.hpp"

namespace view_testing {
namespace {

struct Opener {
    const char* what;
    const char* control;  // the main window's button, or null for a painted spot
    QPoint spot;          // in the main window's client area
};

// The processor time the process has used so far, in clock ticks, while it sleeps; -1 when it
// runs or is gone.
long long sleepingProcessorTime(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's name in parentheses: the state first, utime and stime 12th and 13th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() <= 12 || fields[0] != "S") return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

// Whether the process slept a whole second through: it waits for the operator.
bool idle(qint64 pid) {
    const long long before = sleepingProcessorTime(pid);
    QTest::qWait(1000);
    return before >= 0 && sleepingProcessorTime(pid) == before;
}

class UnderAPlainWindowManager : public testing::TestWithParam<Opener> {};

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)

TEST_P(UnderAPlainWindowManager, TheWaitingWindowComesBackInFrontOfTheClickedMainWindow) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    PrivateXServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "the test's X server did not start";
    PlainWindowManager manager(server.display());
    ASSERT_TRUE(manager.managing());
    Desk desk(server.display());
    ASSERT_TRUE(desk.present());
    QuorvexProcess quorvex;
    const XWindowId main = startQuorvexOn(quorvex, desk, server.display());
    ASSERT_NE(main, 0U) << "Quorvex starts and shows its window";
    const qint64 pid = quorvex.process().processId();

    // Here the start-up window comes after the main window: the program takes input once it went
    // and the start-up is over. The operator's first click gives the main window the keyboard.
    ASSERT_NE(desk.waitForWindow(pid, kSplashTitle), 0U) << "no start-up window";
    ASSERT_TRUE(desk.waitUntilGone(pid, kSplashTitle)) << "the start-up window stays";
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle(pid) && desk.windows(pid).size() == 1; }, 60000))
        << "Quorvex stays busy";
    const Opener& opener = GetParam();
    manager.clicked(main);
    desk.click(desk.place(main).topLeft() + (opener.control ? middleOf(opener.control) : opener.spot));
    XWindowId waiting = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<XWindowId> shown = desk.windows(pid);
            waiting = shown.size() == 2 && shown.back() != main ? shown.back() : 0;
            return waiting != 0 && desk.focused() == waiting;
        },
        60000))
        << "the window did not open over the main window";

    // The operator clicks the main window once the window's start is over: the manager raises it
    // and gives it the keyboard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle(pid); }, 60000)) << "Quorvex stays busy";
    manager.clicked(main);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desk.stackedAbove(waiting, main) && desk.focused() == waiting; }, 30000))
        << "the window stayed behind the main window";
}

#else

TEST_P(UnderAPlainWindowManager, TheWaitingWindowComesBackInFrontOfTheClickedMainWindow) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    FAIL() << "built without X11 and XTEST (libx11-dev, libxtst-dev): scripts/setup.sh installs them";
}

#endif

INSTANTIATE_TEST_SUITE_P(Windows, UnderAPlainWindowManager,
                         testing::Values(Opener{"the version window", nullptr, {700, 29}},
                                         Opener{"the data-folder window", nullptr, {909, 29}},
                                         Opener{"the print window", "BUTTON171", {}},
                                         Opener{"the result window", nullptr, {134, 242}},
                                         Opener{"the All Clear question", nullptr, {217, 662}}));

}  // namespace
}  // namespace view_testing
