// The main window's function keys on the real key state: a key belongs to the window it was typed
// in, and a key-press event of the main window is a new press. The keys come as the window system
// delivers them, through the window they were typed in.
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "program_harness.hpp"
#include "rt/services.hpp"

namespace view_testing {
namespace {

// Where the help page would have been opened: the desktop's opener is not started.
class HelpPages : public QObject {
    Q_OBJECT
public:
    HelpPages() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~HelpPages() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    HelpPages(const HelpPages&) = delete;
    HelpPages& operator=(const HelpPages&) = delete;
    Q_INVOKABLE void open(const QUrl& url) { opened << url; }
    QList<QUrl> opened;
};

class MainWindowKeys : public ProgramViewTest {
protected:
    QWindow* mainWindow() { return view.window(*q.program.MAINFORM)->windowHandle(); }
    // The main window given back, as the operator brings it back after F4 or F7.
    void giveBack() {
        q.program.MAINFORM->restore();
        q.program.MAINFORM->activate();
        runLoop();
    }

    HelpPages help;
};

struct KeyCase {
    Qt::Key key;
    const char* what;
    // What the key does at the main window, read from the one thing it changes.
    bool (*acted)(Quorvex&, const HelpPages&);
};

bool histogramSwitchedOn(Quorvex& q, const HelpPages&) { return q.histogram.HISTOGRAM_ON == "1"; }
bool minimised(Quorvex& q, const HelpPages&) { return q.program.MAINFORM->minimized(); }
bool helpPageOpened(Quorvex&, const HelpPages& help) { return !help.opened.isEmpty(); }

// A key tapped on a question over the main window, then the question answered No: the key was
// the box's, and does nothing once the box has gone.
TEST_F(MainWindowKeys, AKeyTypedIntoABoxDoesNotActOnceItIsAnswered) {
    const KeyCase cases[] = {
        {Qt::Key_F2, "F2", histogramSwitchedOn},
        {Qt::Key_F4, "F4", minimised},
    };
    startCountingQuietly();
    for (const KeyCase& c : cases) {
        q.histogram.HISTOGRAM_ON = "0";
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle()) return;
            answer.stop();
            QTest::keyPress(box->windowHandle(), c.key);
            QTest::keyRelease(box->windowHandle(), c.key);
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(reinterpret_cast<const char*>(u8"いいえ"))) b->click();
        });
        answer.start(10);
        int answered = 0;
        rt.runStep([&] { answered = rt.messageBox(q.program.MAINFORM, "QVTEST", "?", rt::box::YesNo, 0); });
        ASSERT_EQ(answered, rt::box::AnsNo) << c.what;
        activate(*q.program.MAINFORM);  // the keyboard back at the main window
        runLoop();
        EXPECT_FALSE(c.acted(q, help)) << c.what << " acted once the box was answered";
        giveBack();
    }
}

// F4 and F7 pressed at the main window, never seen let go (the window system told the release to
// no one: the window was minimised meanwhile), then pressed again once the window is back: the
// second press acts as the first did.
TEST_F(MainWindowKeys, ASecondPressActsWhereTheReleaseWasNeverSeen) {
    const KeyCase cases[] = {
        {Qt::Key_F4, "F4", minimised},
        {Qt::Key_F7, "F7", helpPageOpened},
    };
    folder.write("XR_SYSTEM/INDEX.HTM", "<html></html>");
    startCountingQuietly();
    for (const KeyCase& c : cases) {
        for (int press = 1; press <= 2; ++press) {
            help.opened.clear();
            QTest::keyPress(mainWindow(), c.key);
            runLoop();
            EXPECT_TRUE(c.acted(q, help)) << c.what << ", press " << press;
            giveBack();
        }
        QTest::keyRelease(mainWindow(), c.key);
        runLoop();
    }
}

}  // namespace
}  // namespace view_testing

#include "function_keys_view_test.moc"
