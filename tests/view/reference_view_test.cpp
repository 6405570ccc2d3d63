// The reference-interval window in the real view: opened from the R.I. spot of the running main
// window by the mouse, a row clicked, a bound typed and confirmed with Enter, RECORD, CANCEL;
// then an optional value confirmed on the main window shows its red letter.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QScrollBar>

#include "program_harness.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

class ReferenceView : public ProgramViewTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startCountingQuietly()); }
    QWidget* widgetOf(rt::Form& form, const char* name) { return view.widget(form.control(name)); }
    void click(QWidget* w, QPoint at = {}) {
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
        runLoop();
    }
    void type(const char* keys) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, keys);
        runLoop();
    }
    void enter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        runLoop();
    }
    std::string file() {
        QFile f(QString::fromStdString((folder.path() / "XR_SYSTEM/KIJUN.DA").string()));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll().toStdString();
    }
};

TEST_F(ReferenceView, RecordARowByMouseAndKeyboardThenCountAgain) {
    rt::Form& main = *q.program.MAINFORM;
    click(view.clientArea(main), QPoint(900, 660));
    rt::Form* form = q.reference.FORM14;
    ASSERT_TRUE(rt.alive(form));
    EXPECT_FALSE(main.enabled());
    QWidget* window = view.window(*form);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(view.clientArea(*form)->size(), QSize(949 - 6, 649 - 28));
    auto* list = qobject_cast<QListWidget*>(widgetOf(*form, "LIST5"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 47);  // the shipped template: 47 rows without bounds

    // Row 5 by the mouse; its (empty) bounds come into the fields.
    click(list->viewport(), list->visualItemRect(list->item(4)).center());
    EXPECT_EQ(q.program.SELECTED_ROW, 5);
    EXPECT_EQ(q.program.ROW_CHOSEN, 1);
    // The upper male bound typed and confirmed with Enter: the focus goes on to the next field.
    click(qobject_cast<QPlainTextEdit*>(widgetOf(*form, "EDIT175"))->viewport());
    type(" 40");
    enter();
    EXPECT_EQ(form->control("EDIT175").text(), "40");
    EXPECT_EQ(view.control(QApplication::focusWidget()), &form->control("EDIT176"));
    type("3.5");
    // The confirmed bound shows from its first line again.
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(widgetOf(*form, "EDIT175"))->verticalScrollBar()->value(), 0);
    saveScreenshot(window->grab().toImage(), "reference_window.png");

    click(widgetOf(*form, "BUTTON243"));  // RECORD
    std::string expected;
    for (int k = 1; k <= 47; ++k) expected += k == 5 ? "\"\",\"40\",\"3.5\",\"\"\r\n" : "\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(file(), expected + "\x1a");
    EXPECT_EQ(q.reference.REF_UPPER_MALE(5), "40");
    const rt::Bytes row5 = form->control("LIST5").item(4);
    EXPECT_EQ(row5.size(), 133u);
    EXPECT_EQ(row5.substr(20, 25), " | " + std::string(16, ' ') + " | 40 ");
    EXPECT_TRUE(list->item(4)->text().endsWith(QString::fromStdString(rt::toUtf8(row5.substr(20)))));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(widgetOf(*form, "EDIT176"))->toPlainText(), QString());
    EXPECT_EQ(view.control(QApplication::focusWidget()), &form->control("EDIT174"));

    // A close request from the window manager does nothing; CANCEL is the way out.
    window->close();
    runLoop();
    EXPECT_TRUE(rt.alive(q.reference.FORM14));
    click(widgetOf(*form, "BUTTON242"));
    EXPECT_FALSE(rt.alive(q.reference.FORM14));
    EXPECT_TRUE(main.enabled());
    activate(main);
    type(q.keys.ADD_KEY(1).c_str());
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
}

TEST_F(ReferenceView, AnOptionalValueShowsItsRedLetter) {
    rt::Form& main = *q.program.MAINFORM;
    q.program.SUBJECT_SEX = 1;
    q.reference.REF_UPPER_MALE(36) = "10";
    click(qobject_cast<QPlainTextEdit*>(widgetOf(main, "EDIT72"))->viewport());
    ASSERT_EQ(view.control(QApplication::focusWidget()), &main.control("EDIT72"));
    type("1234567890");
    ASSERT_EQ(main.control("EDIT72").text(), "1234567890");  // a full field still takes Enter
    enter();
    EXPECT_EQ(q.reference.OPTIONAL_VALUE_MARK(1), " H");
    EXPECT_EQ(main.control("EDIT72").text(), "1234567890");
    EXPECT_EQ(view.control(QApplication::focusWidget()), &main.control("EDIT73"));
    const QImage shot = view.clientArea(main)->grab().toImage();
    bool red = false;
    for (int y = 142; y < 160 && !red; ++y)
        for (int x = 178; x < 194 && !red; ++x) red = shot.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    saveScreenshot(shot.copy(0, 120, 760, 110), "optional_values.png");
}

}  // namespace
}  // namespace view_testing
