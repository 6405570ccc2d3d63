// The key window in the real view: opened by a click on the main window's "keyboard" spot, keys
// typed into its fields with Enter stepping on, RECORD read back from "KEYBOAD" and counted at
// the main window, CANCEL, and "Show Key" switching the captions of the count buttons.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "forms/item_controls.hpp"
#include "forms/key_window.hpp"
#include "program_harness.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

using namespace forms;

QString widgetText(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    return {};
}

std::string fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KeysView : public ProgramViewTest {
protected:
    void SetUp() override {
        startProgram();
        ASSERT_TRUE(q.program.MAINFORM->enabled());
        activate(*q.program.MAINFORM);
        ASSERT_EQ(q.keys.ADD_KEY(1), "1");  // the template's keys
        q.counting.SOUND_ON = "0";
    }

    rt::Form& main() { return *q.program.MAINFORM; }
    rt::Form& keyWindow() { return *q.keys.FORM4; }
    QWidget* keyWidget(const char* name) { return view.widget(keyWindow().control(name)); }
    QWidget* fieldWidget(int n) { return view.widget(keyWindow().control(editName(n))); }
    QWidget* focusWidget() { return QApplication::focusWidget(); }

    // A click on the "keyboard" spot of the running main window; the key window comes up and
    // takes the keyboard. Gives the milliseconds from the window's creation to its painted image:
    // from the click, less the spot's pressed look (300 ms, before the window is created).
    double openByMouse() {
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(view.clientArea(main()), Qt::LeftButton, {}, QPoint(90, 690));
        rt.pump();
        rt.runPending();
        EXPECT_TRUE(rt.alive(q.keys.FORM4));
        if (!rt.alive(q.keys.FORM4)) return -1;
        shot = view.window(keyWindow())->grab().toImage();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 - 300;
        runLoop();
        activate(keyWindow());
        return ms;
    }
    // Types into the focused widget, as the operator does; Enter as the Return key.
    void type(const char* keys) {
        ASSERT_NE(focusWidget(), nullptr);
        QTest::keyClicks(focusWidget(), keys);
        runLoop();
    }
    void enter() {
        ASSERT_NE(focusWidget(), nullptr);
        QTest::keyClick(focusWidget(), Qt::Key_Return);
        runLoop();
    }
    void clickWidget(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        runLoop();
    }

    QImage shot;
};

TEST_F(KeysView, KeysTypedAndRecordedCountAtTheMainWindow) {
    const double openMs = openByMouse();
    std::printf("key window: created to painted with its 64 fields %.1f ms\n", openMs);
    RecordProperty("key_window_created_to_painted_us", static_cast<int>(openMs * 1000));

    rt::Form& w = keyWindow();
    QWidget* window = view.window(w);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(view.clientArea(w)->width(), 727 - 6);
    EXPECT_EQ(view.clientArea(w)->height(), 394 - 28);
    EXPECT_FALSE(main().enabled());
    EXPECT_EQ(widgetText(keyWidget("BUTTON162")), QStringLiteral("RECORD"));
    EXPECT_EQ(widgetText(fieldWidget(90)), QStringLiteral("1"));
    EXPECT_EQ(widgetText(fieldWidget(98)), QStringLiteral("q"));
    saveScreenshot(shot, "key_window.png");

    // A new add key for item 1: click into its field, replace the key, Enter steps to the
    // subtract field, and so on around the ring.
    clickWidget(fieldWidget(90));
    ASSERT_EQ(focusWidget(), fieldWidget(90));
    QTest::keyClick(focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type("k");
    enter();
    EXPECT_EQ(keyWindow().control("EDIT90").text(), "k");
    EXPECT_EQ(widgetText(fieldWidget(90)), QStringLiteral("k"));
    // The field shows its key from the top again, not the empty line the Enter had scrolled to.
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(fieldWidget(90))->verticalScrollBar()->value(), 0);
    EXPECT_EQ(focusWidget(), fieldWidget(98));
    QTest::keyClick(focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(" m ");
    enter();
    EXPECT_EQ(keyWindow().control("EDIT98").text(), "m");
    EXPECT_EQ(focusWidget(), fieldWidget(91));
    saveScreenshot(view.window(keyWindow())->grab().toImage(), "key_window_typed.png");

    clickWidget(keyWidget("BUTTON162"));  // RECORD
    EXPECT_FALSE(rt.alive(q.keys.FORM4));
    EXPECT_TRUE(main().enabled());
    const std::string stored = fileBytes((folder.path() / "XR_SYSTEM" / "KEYBOAD").c_str());
    ASSERT_EQ(stored.size(), 1000u);
    EXPECT_EQ(stored.substr(20, 20), "k         m         ");
    EXPECT_EQ(q.keys.ADD_KEY(1), "k");

    // The main window counts with the new key; the old one no longer counts for item 1.
    activate(main());
    EXPECT_EQ(view.control(focusWidget()), q.counting.bound.key);
    type("kk1");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 2);
    EXPECT_EQ(widgetText(view.widget(main().control("EDIT2"))), QStringLiteral("2"));
    type("m");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
}

TEST_F(KeysView, CancelChangesNothing) {
    const std::string before = fileBytes((folder.path() / "XR_SYSTEM" / "KEYBOAD").c_str());
    openByMouse();
    clickWidget(fieldWidget(90));
    QTest::keyClick(focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type("x");
    enter();
    clickWidget(keyWidget("BUTTON161"));
    EXPECT_FALSE(rt.alive(q.keys.FORM4));
    EXPECT_TRUE(main().enabled());
    EXPECT_EQ(q.keys.ADD_KEY(1), "1");
    EXPECT_EQ(fileBytes((folder.path() / "XR_SYSTEM" / "KEYBOAD").c_str()), before);
    activate(main());
    type("1x");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
}

TEST_F(KeysView, ShowKeySwitchesTheCaptionsAtOnce) {
    QWidget* showKey = view.widget(*q.keys.CHECK43);
    QWidget* up1 = view.widget(main().control("BUTTON1"));
    QWidget* down32 = view.widget(main().control("BUTTON98"));
    ASSERT_EQ(widgetText(up1), QString::fromUtf8(u8"△"));

    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(showKey, Qt::LeftButton);
    rt.pump();
    rt.runPending();
    QApplication::processEvents();
    const qint64 shownUs = timer.nsecsElapsed() / 1000;
    std::printf("Show Key click to 64 captions shown: %lld us\n", static_cast<long long>(shownUs));
    RecordProperty("show_key_to_captions_us", static_cast<int>(shownUs));
    EXPECT_EQ(q.keys.CHECK43->check(), 1);
    EXPECT_EQ(widgetText(up1), QString::fromUtf8(u8"△(1)"));
    EXPECT_EQ(main().control("BUTTON1").text(), rt::sj(u8"△(1)"));
    EXPECT_TRUE(widgetText(down32).startsWith(QString::fromUtf8(u8"▽(")));
    EXPECT_EQ(view.control(focusWidget()), q.counting.bound.key);
    saveScreenshot(view.window(main())->grab().toImage(), "main_window_show_key.png");
    const std::string flag = fileBytes((folder.path() / "XR_SYSTEM" / "key_di").c_str());
    EXPECT_EQ(flag, "1  " + std::string(253, '\0'));

    clickWidget(showKey);
    EXPECT_EQ(widgetText(up1), QString::fromUtf8(u8"△"));
    EXPECT_EQ(view.control(focusWidget()), q.counting.bound.key);
    type("1");
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
}

}  // namespace
}  // namespace view_testing
