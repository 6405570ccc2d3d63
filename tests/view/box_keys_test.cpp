// The real `quorvex` on the X server pass: a function key typed on the All Clear question belongs
// to the question, tapped or held until the question is answered, and does nothing at the main window once the question
// is answered. Keys and clicks are the operator's (XTEST).
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>

#include "quorvex_process.hpp"
#include "x_desk.hpp"

namespace view_testing {
namespace {

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)

constexpr QPoint kAllClearSpot{217, 662};  // in the main window's client area

struct Seen {
    QuorvexProcess& quorvex;
    Desk& desk;
    qint64 pid;
};

bool histogramOn(const Seen& s) {
    QFile f(s.quorvex.workFile(QStringLiteral("XR_SYSTEM/HISTOG")));
    return f.open(QIODevice::ReadOnly) && f.read(1) == "1";
}
bool helpPageAsked(const Seen& s) { return !s.quorvex.opened().isEmpty(); }
bool noNameShown(const Seen& s) { return s.desk.window(s.pid, QStringLiteral("NO NAME")) != 0; }

struct BoxKeyCase {
    const char* key;  // typed on the question
    // Held while the question is answered, let go at the main window; else tapped.
    bool heldPastTheAnswer;
    bool (*acted)(const Seen&);
    // Typed at the main window afterwards, and waited for: a key left over from the question
    // would have acted at the loop's first pass after it, before this one.
    const char* next;
    bool (*nextActed)(const Seen&);
};

TEST(KeysOnX, AKeyTypedOnTheAllClearQuestionIsTheQuestions) {
    if (qEnvironmentVariableIsEmpty("QV_XVFB_DISPLAY_FILE")) GTEST_SKIP() << "runs in the X server pass";
    const BoxKeyCase cases[] = {
        {"F2", false, histogramOn, "F7", helpPageAsked}, {"F6", false, noNameShown, "F2", histogramOn},
        {"F7", false, helpPageAsked, "F2", histogramOn}, {"F2", true, histogramOn, "F7", helpPageAsked},
        {"F6", true, noNameShown, "F2", histogramOn},    {"F7", true, helpPageAsked, "F2", histogramOn},
    };
    // One row's failure stops that row only.
    const auto row = [](const BoxKeyCase& c) {
        Desk desk;
        ASSERT_TRUE(desk.present());
        QuorvexProcess quorvex;
        QProcessEnvironment env;
        ASSERT_TRUE(quorvex.ready() && quorvex.openerStandsIn(env));
        ASSERT_TRUE(quorvex.start(env));
        const Seen seen{quorvex, desk, quorvex.process().processId()};
        const XWindowId main = desk.mainWindowOnceStarted(seen.pid);
        ASSERT_NE(main, 0u) << "Quorvex shows its window";

        // No window manager here: the window's place is its client area's. The spot is clicked
        // again every other second until the question shows: the window takes no click before
        // start-up has released it.
        XWindowId question = 0;
        QElapsedTimer clicked;
        (void)QTest::qWaitFor(
            [&] {
                if (!clicked.isValid() || clicked.elapsed() > 2000) {
                    desk.click(desk.place(main).topLeft() + kAllClearSpot);
                    clicked.start();
                }
                return (question = desk.window(seen.pid, QStringLiteral("All Clear"))) != 0;
            },
            60000);
        ASSERT_NE(question, 0u) << "the All Clear question comes";
        if (c.heldPastTheAnswer) desk.hold(question, c.key);
        else desk.tap(question, c.key);
        desk.pressReturn(question);
        ASSERT_TRUE(desk.waitUntilGone(seen.pid, QStringLiteral("All Clear")));
        if (c.heldPastTheAnswer) {
            // Held for a while with the keyboard back at the main window, as a slow finger holds
            // it.
            desk.focus(main);
            QTest::qWait(500);
            desk.letGo(c.key);
        }

        desk.tap(main, c.next);
        const bool nextActed = QTest::qWaitFor([&] { return c.nextActed(seen); }, 60000);
        EXPECT_FALSE(c.acted(seen)) << "the key typed on the question acted at the main window";
        EXPECT_TRUE(nextActed) << "the key typed at the main window acted";
    };
    for (const BoxKeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.heldPastTheAnswer ? " held past the answer" : " tapped"));
        row(c);
    }
}

#endif

}  // namespace
}  // namespace view_testing
