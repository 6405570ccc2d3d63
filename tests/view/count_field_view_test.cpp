// The count fields in the real window: a count typed and confirmed with Enter stays in sight and
// the field keeps taking clicks; digits typed faster than the program takes them keep their order.
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <string>
#include <vector>

#include "counting/register.hpp"
#include "program_harness.hpp"

namespace view_testing {
namespace {

using Log = std::vector<std::string>;

// The text a multi-line field shows at its top: the line its view is scrolled to.
QString visibleText(QPlainTextEdit* field) {
    const QTextBlock top = field->document()->findBlockByLineNumber(field->verticalScrollBar()->value());
    return top.isValid() ? top.text() : QStringLiteral("<scrolled past the text>");
}

// Pixels of the text colour inside the field's view: the digits are drawn, not only held.
int inkPixels(QPlainTextEdit* field) {
    const QImage shot = field->viewport()->grab().toImage();

    const QColor base = field->palette().color(QPalette::Base);
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - base.red()) + std::abs(c.green() - base.green()) + std::abs(c.blue() - base.blue()) >
                200)
                ++ink;
        }
    return ink;
}

// A place on the main window's surface with no control and no painted spot.
const QPoint kFree(6, 765);

// A press at a point of the form's client area, delivered as the window system delivers it: to
// the widget under the pointer first.
void pressAt(rt::qt::View& view, rt::Form& form, QPoint inClient) {
    QWidget* client = view.clientArea(form);
    QTest::mouseClick(client->window()->windowHandle(), Qt::LeftButton, {}, client->mapTo(client->window(), inClient));
}

class CountFieldView : public ProgramViewTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startCountingQuietly());
        ASSERT_EQ(q.keys.ADD_KEY(2), "2");
    }
    rt::Control& countField(int item) { return *q.counting.bound.items[static_cast<size_t>(item)].count; }
    QPlainTextEdit* countWidget(int item) {
        auto* w = qobject_cast<QPlainTextEdit*>(view.widget(countField(item)));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A click inside the field, where its text begins, as the operator aims at the digits.
    void clickField(int item) {
        pressAt(view, *q.program.MAINFORM, countWidget(item)->geometry().topLeft() + QPoint(10, 10));
        runLoop();
    }
    // A click on the main window's surface at (x, y) of its client area.
    void clickSurface(int x, int y) {
        ASSERT_EQ(view.clientArea(*q.program.MAINFORM)->childAt(x, y), nullptr) << "no control there";
        pressAt(view, *q.program.MAINFORM, QPoint(x, y));
        runLoop();
    }
    void typeIntoFocus(const char* keys) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, keys);
    }
    bool fieldHasFocus(int item) {
        return rt.focusedControl() == &countField(item) && QApplication::focusWidget() == countWidget(item);
    }
    // Shows the count visibly: the first line in sight, the digits drawn.
    void expectShows(int item, const QString& count) {
        SCOPED_TRACE("item " + std::to_string(item) + " showing \"" + count.toStdString() + "\"");
        QPlainTextEdit* w = countWidget(item);
        EXPECT_EQ(w->toPlainText().toStdString(), count.toStdString());
        EXPECT_EQ(visibleText(w).toStdString(), count.toStdString());
        if (count.isEmpty()) EXPECT_EQ(inkPixels(w), 0);
        else EXPECT_GT(inkPixels(w), 0);
    }
};

// Every count field keeps showing its count after an Enter: the confirmed count itself, later key
// counts, and the clear box's reset; and a click in it always gives it the keyboard again.
TEST_F(CountFieldView, ACountConfirmedWithEnterStaysInSightAndClickable) {
    struct Case {
        int item;
        const char* typed;  // before Enter
        int counted;        // ITEM_COUNT after Enter
    };
    // The item's own add key is used for the key count below; only items 1 and 2 have one.
    for (const Case& c : {Case{2, "12", 12}, Case{1, "", 0}, Case{1, "7", 7}}) {
        SCOPED_TRACE(std::string("item ") + std::to_string(c.item) + " typed \"" + c.typed + "\"");
        const QString key = QString::fromStdString(q.keys.ADD_KEY(c.item));
        clickField(c.item);
        ASSERT_TRUE(fieldHasFocus(c.item)) << "the first click gives the field the keyboard";
        typeIntoFocus(c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        runLoop();
        EXPECT_EQ(q.counting.ITEM_COUNT(c.item), c.counted);
        expectShows(c.item, c.counted ? QString::number(c.counted) : QString());

        // A second click gives the field the keyboard (nothing reaches the window's own CLICK,
        // which would hand the keyboard to the key-capture field).
        clickSurface(kFree.x(), kFree.y());  // the keys go back to the key-capture field
        ASSERT_EQ(rt.focusedControl(), q.counting.bound.key);
        clickField(c.item);
        EXPECT_TRUE(fieldHasFocus(c.item)) << "a second click gives the field the keyboard";

        // A key count shows in the field.
        clickSurface(kFree.x(), kFree.y());
        typeIntoFocus(key.toLatin1().constData());
        runLoop();
        EXPECT_EQ(q.counting.ITEM_COUNT(c.item), c.counted + 1);
        expectShows(c.item, QString::number(c.counted + 1));

        // The clear box (answered yes) empties it; the next key count shows again.
        const auto enter = answerNextBoxWithEnter();  // the first button, yes, is the default
        clickSurface(134 + 119 * ((c.item - 1) % 8) + 6, 344 + 84 * ((c.item - 1) / 8) + 9);
        EXPECT_EQ(q.counting.ITEM_COUNT(c.item), 0);
        expectShows(c.item, QString());
        activate(*q.program.MAINFORM);  // the window system gives the window back after the box
        typeIntoFocus(key.toLatin1().constData());
        runLoop();
        EXPECT_EQ(q.counting.ITEM_COUNT(c.item), 1);
        expectShows(c.item, QStringLiteral("1"));
        clickSurface(kFree.x(), kFree.y());
    }
}

// "2499" typed into a count field faster than the program takes each digit: the keys arrive in
// the groups of each case, and the program takes what has arrived between the groups (a pass of
// its loop without waiting). The field and the count read 2499 in every case, on a fresh window.
class FastTyping : public CountFieldView, public ::testing::WithParamInterface<std::vector<const char*>> {};

TEST_P(FastTyping, DigitsTypedFasterThanTheProgramTakesThemKeepTheirOrder) {
    constexpr int kItem = 3;
    clickField(kItem);
    ASSERT_TRUE(fieldHasFocus(kItem));
    QPlainTextEdit* w = countWidget(kItem);
    for (const char* group : GetParam()) {
        QTest::keyClicks(w, group);
        rt.pump();
        rt.runPending();
    }
    runLoop();
    EXPECT_EQ(w->toPlainText().toStdString(), "2499");
    EXPECT_EQ(w->textCursor().position(), 4) << "the caret stays after the last digit typed";
    EXPECT_EQ(countField(kItem).text(), "2499");
    QTest::keyClick(w, Qt::Key_Return);
    runLoop();
    EXPECT_EQ(q.counting.ITEM_COUNT(kItem), 2499);
    expectShows(kItem, QStringLiteral("2499"));
}

INSTANTIATE_TEST_SUITE_P(
    ArrivalGroups, FastTyping,
    ::testing::Values(std::vector<const char*>{"2499"}, std::vector<const char*>{"2", "4", "9", "9"},
                      std::vector<const char*>{"24", "99"}, std::vector<const char*>{"24", "9", "9"},
                      std::vector<const char*>{"2", "49", "9"}, std::vector<const char*>{"249", "9"}));

// A press anywhere inside an enabled control is that control's, even where its widget lets the
// press pass on (below the last line of a text): the form's CLICK answers only its own surface.
// A disabled control takes no press; that one is the form's, as it always was.
TEST_F(ViewTest, APressInsideAControlNeverReachesTheForm) {
    rt::Form& form = openForm();
    form.control("EDIT4").setText("a");
    form.control("LIST1").addItem("A");
    struct Case {
        const char* control;
        QPoint at;  // in the control's widget
    };
    for (const Case& c : {Case{"EDIT4", {100, 52}}, Case{"EDIT4", {4, 4}}, Case{"EDIT1", {115, 18}},
                          Case{"LIST1", {60, 90}}, Case{"BUTTON1", {2, 2}}, Case{"CHECK1", {95, 10}}}) {
        SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.at.x()) + "," + std::to_string(c.at.y()));
        QWidget* w = widget(form, c.control);
        log.clear();
        pressAt(view, form, w->geometry().topLeft() + c.at);
        settle();
        EXPECT_EQ(std::count(log.begin(), log.end(), "TESTFORM_CLICK"), 0) << ::testing::PrintToString(log);
    }
    // The multi-line edit pressed below its text takes the focus.
    pressAt(view, form, widget(form, "EDIT4")->geometry().topLeft() + QPoint(100, 52));
    settle();
    EXPECT_EQ(rt.focusedControl(), &form.control("EDIT4"));

    form.control("EDIT1").setEnabled(false);
    log.clear();
    pressAt(view, form, widget(form, "EDIT1")->geometry().center());
    settle();
    EXPECT_EQ(log, Log{"TESTFORM_CLICK"});
}

// The model's echo of what the user typed never moves the caret: keys typed before the program
// took the earlier ones land where the user put the caret.
TEST_F(ViewTest, TheEchoOfTypingLeavesTheCaretWhereTheUserPutIt) {
    rt::Form& form = openForm();
    for (const char* name : {"EDIT1", "EDIT4"}) {
        SCOPED_TRACE(name);
        rt::Control& edit = form.control(name);
        edit.setFocus();
        settle();
        QWidget* w = widget(form, name);
        QTest::keyClicks(w, "24");
        QTest::keyClick(w, Qt::Key_Home);
        settle();  // the program takes "2", then "24"
        QTest::keyClicks(w, "1");
        settle();
        EXPECT_EQ(edit.text(), "124");
        edit.setText("");
        settle();
    }
}

}  // namespace
}  // namespace view_testing
