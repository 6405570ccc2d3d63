// Counting in the real window: Quorvex started on the real services and view in a folder with
// the shipped templates; keys typed into the focused widget of the main window count, and the
// count and percentage fields show it, in the model and in the Qt widgets.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTest>

#include "counting/refresh.hpp"
#include "counting/register.hpp"
#include "program_harness.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

QString widgetText(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    return {};
}

class CountingView : public ProgramViewTest {
protected:
    void SetUp() override {
        startProgram();
        ASSERT_TRUE(q.program.MAINFORM->enabled());
        activate(*q.program.MAINFORM);
        // The template's keys: item 1 adds with "1" and subtracts with "q", item 2 adds with "2".
        ASSERT_EQ(q.keys.ADD_KEY(1), "1");
        ASSERT_EQ(q.keys.ADD_KEY(2), "2");
        ASSERT_EQ(q.keys.SUBTRACT_KEY(1), "q");
        q.counting.SOUND_ON = "0";
    }
    // Types into whichever widget holds the keyboard focus, as the operator does.
    void type(const char* keys) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, keys);
    }
    rt::Control& field(const char* name) { return q.program.MAINFORM->control(name); }
};

TEST_F(CountingView, TypedKeysCountInTheRunningWindow) {
    EXPECT_EQ(view.control(QApplication::focusWidget()), q.counting.bound.key);
    type("11");
    type("2");
    type("1");
    runLoop();
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 3);
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 1);
    EXPECT_EQ(field("EDIT2").text(), "3");
    EXPECT_EQ(field("EDIT4").text(), "1");
    EXPECT_EQ(field("EDIT71").text(), "4");
    EXPECT_EQ(field("EDIT5").text().substr(0, 4), "75.0");
    EXPECT_EQ(field("EDIT6").text().substr(0, 4), "25.0");
    // The widgets mirror the model.
    EXPECT_EQ(widgetText(view.widget(field("EDIT2"))), "3");
    EXPECT_EQ(widgetText(view.widget(field("EDIT71"))), "4");
    EXPECT_TRUE(widgetText(view.widget(field("EDIT5"))).startsWith("75.0"));
    // The focus is back on the key-capture field: the next key counts too.
    type("q");
    runLoop();
    EXPECT_EQ(field("EDIT2").text(), "2");
    EXPECT_EQ(q.program.CHANGE_COUNTER, 11);  // the date set at start-up made the first
}

// With sounds on, the count sound and the hundred beep go to the platform's player and alert;
// where the machine has no sound device the counting goes on all the same.
TEST_F(CountingView, CountingGoesOnWithTheSoundsOn) {
    q.counting.SOUND_ON = "1";
    q.counting.WAVE_FILE = QV_RESOURCES "/media/tick.wav";
    q.counting.TARGET_COUNT = "5000";  // no count-reached box in this test
    q.counting.ITEM_COUNT(1) = 98;
    field("EDIT2").setText("98");
    type("111");
    runLoop();
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 101);
    EXPECT_EQ(widgetText(view.widget(field("EDIT71"))), "101");
    EXPECT_EQ(view.control(QApplication::focusWidget()), q.counting.bound.key);
}

// The add and subtract buttons count by mouse and hand the keyboard back, so typing goes on.
TEST_F(CountingView, ButtonsCountByMouseAndGiveTheKeysBack) {
    QWidget* add = view.widget(*q.counting.bound.items[2].add);
    QWidget* subtract = view.widget(*q.counting.bound.items[2].subtract);
    QTest::mouseClick(add, Qt::LeftButton);
    runLoop();
    QTest::mouseClick(add, Qt::LeftButton);
    runLoop();
    QTest::mouseClick(subtract, Qt::LeftButton);
    runLoop();
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 1);
    EXPECT_EQ(widgetText(view.widget(field("EDIT4"))), "1");
    EXPECT_TRUE(widgetText(view.widget(field("EDIT6"))).startsWith("100.0"));
    EXPECT_EQ(view.control(QApplication::focusWidget()), q.counting.bound.key);
    EXPECT_EQ(q.counting.KEYBOARD_MODE, 1);
    type("1");
    runLoop();
    EXPECT_EQ(widgetText(view.widget(field("EDIT71"))), "2");
    QTest::mouseClick(subtract, Qt::LeftButton);
    runLoop();
    QTest::mouseClick(subtract, Qt::LeftButton);  // at 0: stays 0, the field stays empty
    runLoop();
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 0);
    EXPECT_EQ(widgetText(view.widget(field("EDIT4"))), "");
    EXPECT_EQ(widgetText(view.widget(field("EDIT6"))), "0.0");
}

// A count field takes digits only: a paste holding anything else is refused whole, in the widget as
// in the model, and Enter then confirms the count the field still shows.
TEST_F(CountingView, ACountFieldRefusesAPasteOfAnythingButDigits) {
    q.counting.ITEM_COUNT(2) = 7;
    field("EDIT4").setText("7");
    auto* widget = qobject_cast<QPlainTextEdit*>(view.widget(field("EDIT4")));
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    runLoop();
    widget->moveCursor(QTextCursor::End);
    widget->insertPlainText(QStringLiteral("-5"));  // what a paste does to the widget
    runLoop();
    EXPECT_EQ(widget->toPlainText(), QStringLiteral("7"));
    EXPECT_EQ(field("EDIT4").text(), "7");
    widget->moveCursor(QTextCursor::End);
    QTest::keyClick(widget, Qt::Key_Return);
    runLoop();
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 7);
    EXPECT_EQ(widgetText(view.widget(field("EDIT4"))), "7");
}

// A field's byte limit holds for typing alone: a total of five digits that the refresh writes shows
// whole in the total field (limited to 4 typed bytes), and a text the program writes into the
// examination date (20 typed bytes) shows whole, while typing there is still refused past the limit.
TEST_F(CountingView, TheProgramsTextShowsWholePastTheTypingLimit) {
    const struct {
        int first, second;
        const char* total;
    } totals[] = {{9999, 9999, "19998"}, {52765, 0, "52765"}, {4000, 5000, "9000"}};
    for (const auto& t : totals) {
        q.counting.ITEM_COUNT(1) = t.first;
        q.counting.ITEM_COUNT(2) = t.second;
        field("EDIT2").setText(std::to_string(t.first));
        field("EDIT4").setText(t.second ? std::to_string(t.second) : "");
        DAUN(q);
        runLoop();
        EXPECT_EQ(field("EDIT71").text(), t.total);
        EXPECT_EQ(widgetText(view.widget(field("EDIT71"))), QString::fromLatin1(t.total));
    }

    const rt::Bytes longDate = "2026/12/12 (Saturday) 09:30";  // 27 bytes
    field("EDIT156").setText(longDate);
    runLoop();
    auto* date = qobject_cast<QLineEdit*>(view.widget(field("EDIT156")));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), QString::fromLatin1(longDate.c_str()));
    field("EDIT156").setText("");
    runLoop();
    date->setFocus();
    QTest::keyClicks(date, "2026/12/12 12:34:56 and more");
    runLoop();
    EXPECT_EQ(date->text().size(), 20);
    EXPECT_EQ(field("EDIT156").text().size(), 20u);
}

// A key typed at the main window shows in its count and percentage fields once the loop has run
// (the time it takes is measured by the view benchmark in bench/, never here).
TEST_F(CountingView, AKeyShowsInItsCountAndPercentageFields) {
    type("1");
    runLoop();
    type("2");
    runLoop();
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 1);
    EXPECT_EQ(widgetText(view.widget(field("EDIT4"))), "1");
    EXPECT_TRUE(widgetText(view.widget(field("EDIT6"))).startsWith("50.0"));
}

}  // namespace
}  // namespace view_testing
