// Enter held on a focused button, as the X server delivers it: the key repeats while it is held.
// The first key-down shows the button pressed, the key-up releases and clicks it; the repeated
// key-downs neither click nor reach the box the click opens. Runs in the X server pass (XTEST).
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include "rt/services.hpp"
#include "view_harness.hpp"

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// Xlib's event names would shadow Qt's.
#undef KeyPress
#undef KeyRelease
#endif

namespace view_testing {
namespace {

#if defined(QV_HAVE_X11) && defined(QV_HAVE_XTEST)

// Counts the key-downs of one key that the window system delivers (each reaches the window first).
class KeyDownCounter : public QObject {
public:
    explicit KeyDownCounter(Qt::Key key) : key_(key) { qApp->installEventFilter(this); }
    ~KeyDownCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched) &&
            static_cast<QKeyEvent*>(event)->key() == key_)
            ++count;
        return false;
    }

private:
    Qt::Key key_;
};

// The server repeats a held key after `delayMs` for the test, and as before afterwards.
class Repeat {
public:
    Repeat(Display* x, unsigned delayMs) : x_(x) {
        XkbGetAutoRepeatRate(x_, XkbUseCoreKbd, &delay_, &interval_);
        XAutoRepeatOn(x_);
        XkbSetAutoRepeatRate(x_, XkbUseCoreKbd, delayMs, 25);
        XSync(x_, False);
    }
    ~Repeat() {
        XkbSetAutoRepeatRate(x_, XkbUseCoreKbd, delay_, interval_);
        XSync(x_, False);
    }

private:
    Display* x_;
    unsigned delay_ = 660, interval_ = 40;
};

using Log = std::vector<std::string>;

// Serves the window system and the loop for a while.
void serveFor(rt::Runtime& rt, int ms) {
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < ms) {
        rt.pump();
        rt.runPending();
        QTest::qWait(5);
    }
}

struct HeldCase {
    const char* what;
    Qt::Key key;
    KeySym sym;
    unsigned repeatDelayMs;  // the server's own repeats
    bool unmarkedRepeat;     // a key-up and key-down between repeats that the window system did not mark
};

TEST_F(ViewTest, AHeldEnterOrSpaceClicksTheButtonOnceAtTheKeyUpAndNeverAnswersTheBoxItOpens) {
    Display* x = XOpenDisplay(nullptr);
    if (!x || QGuiApplication::platformName() != QLatin1String("xcb")) {
        if (x) XCloseDisplay(x);
        GTEST_SKIP() << "runs in the X server pass";
    }
    // The button asks for a name, as an item's name button does.
    rt::Bytes typed;
    rt.procedures().replace("BUTTON1_ON", [&](rt::EventArgs&) {
        log.emplace_back("BUTTON1_ON");
        typed = rt.dialogs().inputBox(nullptr, "NAME", "?", "ITEM");
    });
    rt::Form& form = openForm();
    auto* button = static_cast<QAbstractButton*>(widget(form, "BUTTON1"));
    const HeldCase cases[] = {
        {"Enter repeated by the server", Qt::Key_Return, XK_Return, 150, false},
        {"Space repeated by the server", Qt::Key_Space, XK_space, 150, false},
        {"Enter, a repeat the window system did not mark", Qt::Key_Return, XK_Return, 60000, true},
        {"Space, a repeat the window system did not mark", Qt::Key_Space, XK_space, 60000, true},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.what);
        form.control("BUTTON1").setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), button);
        log.clear();
        typed = "not asked";
        const KeyCode code = XKeysymToKeycode(x, c.sym);
        {
            Repeat repeat(x, c.repeatDelayMs);
            KeyDownCounter downs(c.key);
            XTestFakeKeyEvent(x, code, True, CurrentTime);
            XFlush(x);
            EXPECT_TRUE(QTest::qWaitFor([&] { return downs.count > 0; }, 20000));
            if (c.unmarkedRepeat) {
                QTest::keyRelease(button, c.key);
                QTest::keyPress(button, c.key);
            }
            serveFor(rt, 600);
            if (!c.unmarkedRepeat) {
                EXPECT_GT(downs.count, 3) << "the X server repeated the held key";
            }
            EXPECT_TRUE(log.empty()) << "no click while the key is held";
            EXPECT_TRUE(button->isDown()) << "shown pressed while held";

            // The key-up clicks; the box it opens is answered by Esc here, never by the held key.
            // Every box that comes is answered, so a second click shows in the log instead of
            // leaving its box waiting for ever.
            auto answer = std::make_unique<QTimer>();
            QObject::connect(answer.get(), &QTimer::timeout, answer.get(), [] {
                auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (box && box->isVisible()) QTest::keyClick(box, Qt::Key_Escape);
            });
            answer->start(50);
            XTestFakeKeyEvent(x, code, False, CurrentTime);
            XFlush(x);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    settle();
                    return !log.empty() && typed != "not asked";
                },
                20000));
        }
        EXPECT_EQ(log, Log{"BUTTON1_ON"});
        EXPECT_EQ(typed, rt::kInputCancelled) << "the box was answered by Esc, not by a repeated key";
        EXPECT_FALSE(button->isDown());
        activate(form);
    }
    XCloseDisplay(x);
}

#else

TEST_F(ViewTest, AHeldEnterOrSpaceClicksTheButtonOnceAtTheKeyUpAndNeverAnswersTheBoxItOpens) {
    GTEST_SKIP() << "built without X11 and XTEST";
}

#endif

}  // namespace
}  // namespace view_testing
