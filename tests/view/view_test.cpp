// The real Qt view: windows at the model's sizes, user input reaching the model as queued events,
// the keyboard rules of the forms, disabled forms and the persistent picture.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "program/windows.hpp"
#include "rt/qt/widgets.hpp"
#include "rt/text.hpp"
#include "view_harness.hpp"

namespace view_testing {
namespace {

using Log = std::vector<std::string>;

TEST_F(ViewTest, WindowHasTheClientSizeAndPlaceOfTheModel) {
    rt::Form& form = openForm();
    QWidget* window = view.window(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(view.clientArea(form)->size(), QSize(394, 272));
    EXPECT_EQ(window->size(), QSize(394, 272));  // the window system draws the frame around it
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("検査"));
    // Centred on the 1280 x 1024 screen by its outer size.
    EXPECT_EQ(form.outerRect().left, 640 - 200);
    EXPECT_EQ(window->pos(), QPoint(form.outerRect().left, form.outerRect().top));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(widget(form, "BUTTON1")->geometry(), QRect(10, 10, 80, 24));
    EXPECT_EQ(static_cast<QAbstractButton*>(widget(form, "BUTTON1"))->text(), QString::fromUtf8("計数"));

    // The program's window operations show on the window.
    form.setTopmost(true);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    form.minimize();
    EXPECT_TRUE(window->isMinimized());
    form.restore();
    EXPECT_FALSE(window->isMinimized());
    form.setPointer(2);
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    form.show(false);
    EXPECT_FALSE(window->isVisible());
}

// The window system moves a window (the user drags it): the model knows where it stands, raises
// no event for it and does not move the window back; the program's own moves still place it.
TEST_F(ViewTest, WindowMovedByTheWindowSystemIsWhereTheModelSeesIt) {
    rt.procedures().add("TESTFORM_RESIZE", [this](rt::EventArgs&) { log.emplace_back("TESTFORM_RESIZE"); });
    rt::Form& form = openForm();
    QWindow* window = view.window(form)->windowHandle();
    auto dragTo = [&](QPoint place) {
        window->setFramePosition(place);
        for (int pass = 0; pass < 200 && QPoint(form.outerRect().left, form.outerRect().top) != place; ++pass) {
            QTest::qWait(5);
            settle();
        }
        settle();
    };
    dragTo(QPoint(517, 233));
    EXPECT_EQ(form.outerRect().left, 517);
    EXPECT_EQ(form.outerRect().top, 233);
    EXPECT_EQ(form.outerRect().width, 400);
    EXPECT_EQ(view.window(form)->pos(), QPoint(517, 233)) << "not moved back";
    EXPECT_TRUE(log.empty()) << "a move is no event of the program";

    // Also while another window of the program has disabled it.
    form.enable(false);
    dragTo(QPoint(301, 122));
    EXPECT_EQ(form.outerRect().left, 301);
    EXPECT_EQ(form.outerRect().top, 122);
    form.enable(true);

    // The program's own move places the window, and the model stays where the program put it.
    form.moveTo(40, 50);
    settle();
    EXPECT_EQ(view.window(form)->pos(), QPoint(40, 50));
    EXPECT_EQ(form.outerRect().left, 40);
    EXPECT_EQ(form.outerRect().top, 50);
    EXPECT_TRUE(log.empty());
}

// A sizable window resized by the user: RESIZE runs, and the outer rectangle grows with it.
TEST_F(ViewTest, WindowResizedByTheUserHasTheOuterSizeOfItsNewClientArea) {
    rt::FormDef picture = testFormDef();
    picture.name = "FORM11";
    picture.sizable = true;
    picture.controls.clear();
    rt.addFormDef(picture);
    rt.procedures().add("FORM11_RESIZE", [this](rt::EventArgs&) { log.emplace_back("FORM11_RESIZE"); });
    rt::Form& form = rt.createWindow("form11");
    settle();
    log.clear();
    view.window(form)->windowHandle()->resize(500, 350);
    for (int pass = 0; pass < 200 && form.clientWidth() != 500; ++pass) {
        QTest::qWait(5);
        settle();
    }
    EXPECT_EQ(form.clientWidth(), 500);
    EXPECT_EQ(form.outerRect().width, 506);
    EXPECT_EQ(form.outerRect().height, 378);
    EXPECT_EQ(log, Log{"FORM11_RESIZE"});
}

// Entering or leaving the topmost band, and the form's own surface taking or losing the focus,
// leave the window as it is shown: it is not hidden, and its controls are not painted again
// (the surface lies under every one of them).
TEST_F(ViewTest, TopmostChangesAndTheFormsOwnFocusRepaintNoControl) {
    rt::Form& form = openForm();
    form.control("EDIT1").setFocus();
    settle();
    EventCounter windowHides(view.window(form), QEvent::Hide);
    EventCounter buttonPaints(widget(form, "BUTTON1"), QEvent::Paint);
    form.setTopmost(true);
    settle();
    EXPECT_TRUE(view.window(form)->windowFlags() & Qt::WindowStaysOnTopHint);
    form.setTopmost(false);
    settle();
    EXPECT_FALSE(view.window(form)->windowFlags() & Qt::WindowStaysOnTopHint);
    form.focusSelf();
    settle();
    form.control("EDIT1").setFocus();
    settle();
    EXPECT_TRUE(view.window(form)->isVisible());
    EXPECT_EQ(windowHides.count, 0);
    EXPECT_EQ(buttonPaints.count, 0);
}

// The key-capture field shows nothing, so its blinking caret repaints nothing: not the field, not
// the window beneath it (twice a second for as long as the program rests). A shown field's caret
// still blinks in the same run, so the blinking is there to be seen.
TEST_F(ViewTest, TheKeyCaptureFieldsCaretRepaintsNothing) {
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(20);  // a blink every 10 ms
    rt::Form& form = openForm();
    activate(form);
    const auto paintsWhileFocused = [&](const char* name) {
        form.control(name).setFocus();
        settle();
        EventCounter field(widget(form, name), QEvent::Paint);
        EventCounter surface(widget(form, name)->parentWidget(), QEvent::Paint);
        QTest::qWait(150);
        return field.count + surface.count;
    };
    EXPECT_GT(paintsWhileFocused("EDIT1"), 0);  // a shown field: its caret blinks
    EXPECT_EQ(paintsWhileFocused("EDIT2"), 0);  // the key-capture field
    QApplication::setCursorFlashTime(flashTime);
}

// A caption that needed narrowing and fits again shows in the control's own font, not in a font
// of its own (which would be one more font to load).
TEST_F(ViewTest, ACaptionThatFitsAgainHasTheControlsOwnFont) {
    rt::Form& form = openForm();
    auto* button = static_cast<QAbstractButton*>(widget(form, "BUTTON1"));
    const QFont own = button->font();
    form.control("BUTTON1").setText(rt::sj(u8"計数計数計数計数計数計数"));
    EXPECT_GT(button->font().stretch(), QFont::AnyStretch);
    EXPECT_LT(button->font().stretch(), QFont::Unstretched);
    form.control("BUTTON1").setText(rt::sj(u8"計数"));
    EXPECT_EQ(button->font(), own);
}

// A control given a face at a size takes both in one change: its widget never shows the new face
// at the old size (a font made, and loaded for the text, only to be replaced).
TEST_F(ViewTest, AFaceAtASizeReachesTheWidgetAsOneChange) {
    rt::Form& form = openForm();
    QWidget* edit = widget(form, "EDIT1");
    EventCounter fontChanges(edit, QEvent::FontChange);
    setMinchoFace(form.control("EDIT1"), 21);
    EXPECT_EQ(fontChanges.count, 1);
    EXPECT_EQ(edit->font().pointSizeF(), 21);
    EXPECT_EQ(edit->font().families().value(0), QStringLiteral("IPAMincho"));
}

TEST_F(ViewTest, PopupWindowHasADialogFrameAroundItsClientArea) {
    rt::FormDef splash;
    splash.name = "FORM7";
    splash.outerWidth = 389;
    splash.outerHeight = 203;
    splash.titleBar = false;
    splash.popup = true;
    splash.topmost = true;
    splash.enabled = false;
    rt.addFormDef(splash);
    rt::Form& form = rt.createWindow("form7");
    form.show(true);
    settle();
    QWidget* window = view.window(form);
    EXPECT_EQ(window->size(), QSize(389, 203));
    EXPECT_EQ(view.clientArea(form)->geometry(), QRect(3, 3, 383, 197));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(ViewTest, MouseClicksBecomeQueuedEventsOfTheModel) {
    rt::Form& form = openForm();
    QTest::mouseClick(widget(form, "BUTTON1"), Qt::LeftButton);
    EXPECT_TRUE(log.empty()) << "nothing runs before the loop applies the input";
    settle();
    EXPECT_EQ(log, Log{"BUTTON1_ON"});
    EXPECT_EQ(rt.focusedControl(), &form.control("BUTTON1")) << "a click moves the focus";

    // The check box asks the model, which ticks it; the widget follows the model.
    log.clear();
    auto* check = static_cast<QCheckBox*>(widget(form, "CHECK1"));
    QTest::mouseClick(check, Qt::LeftButton);
    settle();
    EXPECT_EQ(log, Log{"CHECK1_ON"});
    EXPECT_EQ(form.control("CHECK1").check(), 1);
    EXPECT_TRUE(check->isChecked());
    form.control("CHECK1").setCheck(0);
    EXPECT_FALSE(check->isChecked());

    // A list entry chosen by the user: CHANGE then CLICK; chosen by the program: nothing.
    log.clear();
    rt::Control& list = form.control("LIST1");
    for (const char* item : {"A", "B", "C"}) list.addItem(item);
    auto* listWidget = static_cast<QListWidget*>(widget(form, "LIST1"));
    ASSERT_EQ(listWidget->count(), 3);
    list.setSelection(0);
    const QRect row = listWidget->visualItemRect(listWidget->item(2));
    QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, {}, row.center());
    settle();
    EXPECT_EQ(log, (Log{"LIST1_CHANGE:2", "LIST1_CLICK"}));

    // The client area outside the controls: the form's CLICK, at the pointer's position.
    log.clear();
    QTest::mouseClick(view.clientArea(form), Qt::LeftButton, {}, QPoint(200, 200));
    settle();
    EXPECT_EQ(log, Log{"TESTFORM_CLICK"});
    EXPECT_EQ(form.eventX(), 200);
    EXPECT_EQ(form.eventY(), 200);
}

TEST_F(ViewTest, TypingReachesTheModelAsChanges) {
    rt::Form& form = openForm();
    form.control("EDIT1").setFocus();
    settle();
    log.clear();
    QTest::keyClicks(widget(form, "EDIT1"), "ab");
    settle();
    EXPECT_EQ(log, (Log{"EDIT1_CHANGE:a", "EDIT1_CHANGE:ab"}));
    EXPECT_EQ(form.control("EDIT1").text(), "ab");

    // A program write shows in the widget and raises the single-line edit's CHANGE, no more.
    log.clear();
    form.control("EDIT1").setText(rt::sj(u8"血球"));
    settle();
    EXPECT_EQ(static_cast<QLineEdit*>(widget(form, "EDIT1"))->text(), QString::fromUtf8("血球"));
    EXPECT_EQ(log, Log{"EDIT1_CHANGE:" + rt::sj(u8"血球")});

    // The limit counts bytes: a double-byte character takes two.
    log.clear();
    auto* edit = static_cast<QLineEdit*>(widget(form, "EDIT1"));
    edit->end(false);
    for (const char* typed : {"球", "a"}) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(typed));
        QApplication::sendEvent(edit, &commit);
    }
    settle();
    EXPECT_EQ(log, Log{"EDIT1_CHANGE:" + rt::sj(u8"血球球")});
    EXPECT_EQ(edit->text(), QString::fromUtf8("血球球"));
}

TEST_F(ViewTest, EditsKeepTheirRulesAtTheBoundary) {
    rt::Form& form = openForm();
    // Digits only, and no more bytes than the limit.
    form.control("EDIT3").setFocus();
    settle();
    log.clear();
    QTest::keyClicks(widget(form, "EDIT3"), "12a345");
    settle();
    EXPECT_EQ(form.control("EDIT3").text(), "1234");
    EXPECT_EQ(log.back(), "EDIT3_CHANGE:1234");
    EXPECT_EQ(static_cast<QLineEdit*>(widget(form, "EDIT3"))->text(), QStringLiteral("1234"));

    // Multi-line: Enter breaks the line (CR LF in the model); a program write raises nothing.
    form.control("EDIT4").setFocus();
    settle();
    log.clear();
    QTest::keyClick(widget(form, "EDIT4"), 'a');
    QTest::keyClick(widget(form, "EDIT4"), Qt::Key_Return);
    QTest::keyClick(widget(form, "EDIT4"), 'b');
    settle();
    EXPECT_EQ(form.control("EDIT4").text(), "a\r\nb");
    EXPECT_EQ(log, (Log{"EDIT4_CHANGE:a", "EDIT4_CHANGE:a\r\n", "EDIT4_CHANGE:a\r\nb"}));
    log.clear();
    form.control("EDIT4").setText(rt::sj(u8"一行目\r\n二行目"));
    settle();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(static_cast<QPlainTextEdit*>(widget(form, "EDIT4"))->toPlainText(), QString::fromUtf8("一行目\n二行目"));
}

TEST_F(ViewTest, EveryKeyTypedIntoTheKeyCaptureFieldIsItsOwnChange) {
    rt::Form& form = openForm();
    auto* field = static_cast<rt::qt::LineEdit*>(widget(form, "EDIT2"));
    EXPECT_TRUE(field->capturing());
    form.control("EDIT2").setFocus();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), field) << "the hidden field holds the keyboard";
    // It shows nothing of its own: the picture under it shows through.
    form.canvas().filledBox(290, 190, 390, 230, 3, 3);
    settle();
    const QImage shot = view.clientArea(form)->grab().toImage();
    for (QPoint p : {field->geometry().topLeft(), field->geometry().center(), field->geometry().bottomRight()})
        EXPECT_EQ(shot.pixelColor(p), QColor(0, 0, 255)) << p.x() << "," << p.y();

    // Three keys typed before the program gets to any of them.
    for (char key : {'1', '2', '3'}) QTest::keyClick(field, key);
    settle();
    EXPECT_EQ(log, (Log{"EDIT2_CHANGE:1", "EDIT2_CHANGE:2", "EDIT2_CHANGE:3"}));
    EXPECT_EQ(field->text(), QString()) << "the widget follows the model";

    // Text of several characters at once (an input method's commit) arrives as one change.
    log.clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("45"));
    QApplication::sendEvent(field, &commit);
    settle();
    EXPECT_EQ(log, Log{"EDIT2_CHANGE:45"});
}

TEST_F(ViewTest, TabFollowsTheRingAndEnterPressesTheFocusedButton) {
    rt::Form& form = openForm();
    form.focusSelf();
    settle();
    auto tab = [&](bool back) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.clientArea(form);
        QTest::keyClick(target, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        return rt.focusedControl() ? rt.focusedControl()->name() : std::string("form");
    };
    // Controls in creation order; the hidden key-capture field is no stop; after the last comes
    // the form itself, then the first control again.
    const std::vector<std::pair<bool, std::string>> steps = {
        {false, "BUTTON1"}, {false, "EDIT1"},   {false, "CHECK1"}, {false, "LIST1"}, {false, "EDIT3"}, {false, "EDIT4"},
        {false, "form"},    {false, "BUTTON1"}, {true, "form"},    {true, "EDIT4"},  {true, "EDIT3"},  {true, "LIST1"},
    };
    for (const auto& [back, expected] : steps) EXPECT_EQ(tab(back), expected) << (back ? "Shift+Tab" : "Tab");
    EXPECT_EQ(QApplication::focusWidget(), widget(form, "LIST1")) << "the widgets follow the model";

    // Enter on a focused button: pressed while held, clicked on release.
    form.control("BUTTON1").setFocus();
    settle();
    log.clear();
    auto* button = static_cast<QAbstractButton*>(widget(form, "BUTTON1"));
    QTest::keyPress(button, Qt::Key_Return);
    EXPECT_TRUE(button->isDown());
    settle();
    EXPECT_TRUE(log.empty());
    QTest::keyRelease(button, Qt::Key_Return);
    EXPECT_FALSE(button->isDown());
    settle();
    EXPECT_EQ(log, Log{"BUTTON1_ON"});

    // Ctrl+Tab in an edit types a TAB there; on a button it moves on like Tab.
    QTest::keyClick(button, Qt::Key_Tab, Qt::ControlModifier);
    settle();
    EXPECT_EQ(rt.focusedControl(), &form.control("EDIT1"));
    QTest::keyClick(widget(form, "EDIT1"), Qt::Key_Tab, Qt::ControlModifier);
    settle();
    EXPECT_EQ(form.control("EDIT1").text(), "\t");
    EXPECT_EQ(rt.focusedControl(), &form.control("EDIT1"));
}

TEST_F(ViewTest, DisabledFormSwallowsInputWithoutGreying) {
    rt::Form& form = openForm();
    form.control("EDIT3").setFocus();
    settle();
    form.enable(false);
    QTest::mouseClick(widget(form, "BUTTON1"), Qt::LeftButton);
    QTest::mouseClick(widget(form, "EDIT1"), Qt::LeftButton);
    QTest::keyClicks(widget(form, "EDIT1"), "9");
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("7"));
    QApplication::sendEvent(widget(form, "EDIT1"), &commit);
    QTest::mouseClick(view.clientArea(form), Qt::LeftButton, {}, QPoint(200, 200));
    view.window(form)->close();
    settle();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(form.control("EDIT1").text(), "");
    EXPECT_EQ(rt.focusedControl(), &form.control("EDIT3")) << "a click does not move the focus";
    EXPECT_TRUE(view.window(form)->isVisible());
    EXPECT_TRUE(widget(form, "BUTTON1")->isEnabled()) << "a disabled form is not greyed";

    // Input the user gave while the form was enabled is dropped when an event has disabled the
    // form before the input's turn.
    form.enable(true);
    EXPECT_EQ(QApplication::focusWidget(), widget(form, "EDIT3")) << "the window's focus follows the model";
    QTest::mouseClick(widget(form, "BUTTON1"), Qt::LeftButton);
    form.enable(false);
    settle();
    EXPECT_TRUE(log.empty());

    // Enabled again: the close box runs the close request at once, and the answer keeps it open.
    form.enable(true);
    view.window(form)->close();
    EXPECT_EQ(log, Log{"TESTFORM_QUERYCLOSE"});
    settle();
    EXPECT_TRUE(view.window(form)->isVisible());
    QTest::mouseClick(widget(form, "BUTTON1"), Qt::LeftButton);
    settle();
    EXPECT_EQ(log, (Log{"TESTFORM_QUERYCLOSE", "BUTTON1_ON"}));
}

// Close requests taken while a step runs (a save waiting for the data folder's lock serves the
// window system) wait for its end, and are asked once: two presses of the close box bring one
// close request, whose answer then stands; a later press is asked again.
TEST_F(ViewTest, CloseRequestsTakenDuringAStepAreAskedOnce) {
    rt::Form& form = openForm();
    for (const int presses : {1, 2, 3}) {
        log.clear();
        rt.runStep([&] {
            for (int i = 0; i < presses; ++i) view.window(form)->close();
            EXPECT_TRUE(log.empty()) << "nothing is asked in the middle of a step";
        });
        settle();
        EXPECT_EQ(log, Log{"TESTFORM_QUERYCLOSE"}) << presses << " presses";
    }
    view.window(form)->close();
    EXPECT_EQ(log, (Log{"TESTFORM_QUERYCLOSE", "TESTFORM_QUERYCLOSE"})) << "a press after the step is asked";
}

// The main window made the program's main window and held, and a window opened over it in the same
// step, as the program opens one; `more` runs last in that step.
rt::Form& openOverHeldMainWindow(rt::Runtime& rt, rt::Form& main, const std::function<void()>& more = {}) {
    rt.setMainForm(main);
    rt::Form* over = nullptr;
    rt.runStep([&] {
        main.enable(false);
        over = &rt.createWindow("testform");
        if (more) more();
    });
    return *over;
}

// Waits until `window` is the window with the keyboard itself: a window whose owner has the
// keyboard counts as active too. The bound only keeps a broken run from hanging.
bool awaitKeyboard(const QWidget* window) {
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 60000);
}

// A window opened over the main window: the main window held (disabled, still the active one
// until the window's start has run), the window shown, its start waiting for its turn. Between
// the two steps the program takes the window messages: a click of the operator's on the main
// window meanwhile brings the window over it back in front (on a desktop that grants no
// program's own activation, nothing else would); the program's own activation of the held main
// window is left to stand.
TEST_F(ViewTest, AnActivationOfTheHeldMainWindowIsTheOperatorsUnlessTheProgramAskedForIt) {
    rt::Form& main = openForm();
    rt::Form& over = openOverHeldMainWindow(rt, main, [&] { main.activate(); });
    QWidget* mainWindow = view.window(main);
    QWidget* overWindow = view.window(over);
    ASSERT_TRUE(QTest::qWaitForWindowActive(overWindow, 60000)) << "the desktop puts a new window in front";

    mainWindow->activateWindow();  // the operator's click
    EXPECT_TRUE(awaitKeyboard(overWindow)) << "the window over the main window stays behind it";
    EXPECT_EQ(rt.activeForm(), &main) << "the program still holds the main window";
    settle();  // the start runs; the model follows the desktop
    ASSERT_EQ(rt.activeForm(), &over);

    rt.runStep([&] { main.activate(); });  // the program's own activation, asked of the desktop
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow, 60000));
    QTest::qWait(100);
    EXPECT_TRUE(mainWindow->isActiveWindow()) << "the program's activation was undone";
}

// On Wayland the toolkit takes the desktop's changes of the keyboard's window in together once a
// busy program is back at its loop: the window just shown over the held main window getting the
// keyboard, then the operator's click on the main window taking it back, reach the program as no
// change at all. The click itself still comes, and brings the window over the main window back
// in front.
TEST_F(ViewTest, AClickOnTheHeldMainWindowBringsTheWindowOverItBackWhenNoActivationIsTold) {
    rt::Form& main = openForm();
    QWidget* overWindow = view.window(openOverHeldMainWindow(rt, main));
    ASSERT_TRUE(awaitKeyboard(overWindow)) << "the desktop puts a new window in front";
    settle();
    {
        const QSignalBlocker untold(qApp);  // the desktop's activation of the main window, folded away
        view.window(main)->activateWindow();
        ASSERT_TRUE(awaitKeyboard(view.window(main)));
    }
    QTest::mouseClick(view.clientArea(main), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(awaitKeyboard(overWindow)) << "the window over the main window stays behind it";
}

TEST_F(ViewTest, ProgramEndedByTheCloseRequestEndsAtThePump) {
    rt::Form& form = openForm();
    endOnClose = true;
    keepOpen = false;
    view.window(form)->close();  // the close request runs inside the window message
    EXPECT_EQ(log, Log{"TESTFORM_QUERYCLOSE"});
    EXPECT_TRUE(rt.forms().empty());
    try {
        rt.pump();
        ADD_FAILURE() << "the end reaches the loop";
    } catch (const rt::ProgramEnded& end) {
        EXPECT_EQ(end.exitCode, 3);
    }
}

// The desktop's question before a log-off or shut-down (the session manager's request, which
// reaches the view through its commit-data slot) runs the main window's close request at once,
// also while another window has disabled the main window; the answer decides whether the program
// declines the log-off.
TEST_F(ViewTest, BeforeALogOffTheMainWindowsCloseRequestAnswersTheDesktop) {
    rt::Form& form = openForm();
    rt.setMainForm(form);
    form.enable(false);
    view.window(form)->close();
    EXPECT_TRUE(log.empty()) << "the close box of a disabled window is out of reach";

    EXPECT_FALSE(view.sessionEndRequested()) << "kept open: the log-off is declined";
    EXPECT_EQ(log, Log{"TESTFORM_QUERYCLOSE"});
    EXPECT_EQ(closeReasons, std::vector<int>{rt::kCloseBySessionEnd});
    settle();
    EXPECT_TRUE(view.window(form)->isVisible());

    keepOpen = false;
    endOnClose = true;
    EXPECT_TRUE(view.sessionEndRequested());
    EXPECT_TRUE(rt.forms().empty());
    EXPECT_THROW(rt.pump(), rt::ProgramEnded) << "the end reaches the loop after the window message";
}

// The wait has no end of its own here: it returns only because the click wakes it (a lost wake-up
// would leave the test hanging until the test run's own timeout reports it).
TEST_F(ViewTest, WaitingForInputEndsWhenInputArrives) {
    rt::Form& form = openForm();
    QTimer::singleShot(20, [&] { QTest::mouseClick(widget(form, "BUTTON1"), Qt::LeftButton); });
    rt.services().platform->waitForInput(std::numeric_limits<int>::max());
    EXPECT_TRUE(rt.inputWaiting());
    rt.runPending();
    EXPECT_EQ(log, Log{"BUTTON1_ON"});
}

TEST_F(ViewTest, DestroyedFormTakesItsWindowAndPendingInputWithIt) {
    rt::Form* form = &openForm();
    QTest::mouseClick(widget(*form, "BUTTON1"), Qt::LeftButton);
    rt.destroyWindow(form);
    settle();
    EXPECT_TRUE(log.empty()) << "input for a destroyed form is dropped";
    EXPECT_TRUE(rt.forms().empty());
}

TEST_F(ViewTest, ThePictureShowsInTheWindow) {
    rt::Form& form = openForm();
    rt::Canvas& canvas = form.canvas();
    canvas.filledBox(250, 130, 380, 180, 0, 13);  // yellow, black outline
    canvas.setFontName(rt::sj(u8"ＭＳ 明朝"));
    canvas.setFontSize(24);
    canvas.setColor(2, 4);  // red
    canvas.setPosition(150, 200);
    canvas.print(rt::sj(u8"白血球 Count"));
    settle();
    const QImage shot = view.clientArea(form)->grab().toImage();
    saveScreenshot(shot, "view_canvas.png");
    EXPECT_EQ(shot.pixelColor(300, 150), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(250, 130), QColor(0, 0, 0));
    int red = 0;
    for (int y = 200; y < 230; ++y)
        for (int x = 150; x < 300; ++x) red += shot.pixelColor(x, y).red() > 200 && shot.pixelColor(x, y).green() < 80;
    EXPECT_GT(red, 50) << "the text is drawn in red below and right of its position";
}

}  // namespace
}  // namespace view_testing
