// Lists in the view: a list filled in one go shows every line, a list replaced by one of one
// more line shows the new lines (not the old ones with one appended), and single additions
// still append.
#include <QListWidget>
#include <QScrollBar>

#include "rt/qt/qtext.hpp"
#include "rt/text.hpp"
#include "view_harness.hpp"

namespace view_testing {
namespace {

QStringList shownLines(QListWidget* w) {
    QStringList lines;
    for (int i = 0; i < w->count(); ++i) lines << w->item(i)->text();
    return lines;
}

TEST_F(ViewTest, ListsFilledWholeOrLineByLineShowTheModelsLines) {
    rt::Form& form = openForm();
    rt::Control& list = form.control("LIST1");
    auto* shown = static_cast<QListWidget*>(widget(form, "LIST1"));

    std::vector<rt::Bytes> lines;
    for (int i = 0; i < 10000; ++i) lines.push_back("line " + std::to_string(i));
    list.setItems(lines);
    settle();
    ASSERT_EQ(shown->count(), 10000);
    EXPECT_EQ(shown->item(9999)->text(), QStringLiteral("line 9999"));

    list.addItem("one more");
    settle();
    ASSERT_EQ(shown->count(), 10001);
    EXPECT_EQ(shown->item(10000)->text(), QStringLiteral("one more"));

    // A new list one line longer than the shown one.
    list.setItems({"A"});
    settle();
    list.setItems({"B", "C"});
    settle();
    EXPECT_EQ(shownLines(shown), (QStringList{"B", "C"}));

    list.clearItems();
    list.addItem("D");
    settle();
    EXPECT_EQ(shownLines(shown), QStringList{"D"});
}

// The list box scrolls across when a line is wider than the list: the scroll range reaches the
// widest line's end wherever that line stands, and an arrow step is about a character.
TEST_F(ViewTest, ListsWiderThanThemselvesScrollAcrossToTheWidestLine) {
    rt::Form& form = openForm();
    rt::Control& list = form.control("LIST1");
    auto* shown = static_cast<QListWidget*>(widget(form, "LIST1"));
    QScrollBar* across = shown->horizontalScrollBar();
    const rt::Bytes wide = rt::sj(
        u8"       1 |      3 | 山田　花子         |   2026/12/12   | S29.1.8  | 72 | 女 | 123456");
    auto reachesTheEndOf = [&](const rt::Bytes& line) { return scrollsAcrossToTheEndOf(*shown, rt::qt::qstr(line)); };

    list.setItems({"No", wide, "end"});
    settle();
    EXPECT_TRUE(across->isVisible());
    EXPECT_TRUE(reachesTheEndOf(wide));
    EXPECT_LT(across->singleStep(), shown->viewport()->width() / 4);

    // A larger font widens every line.
    const int before = across->maximum();
    list.setFontSize(14);
    settle();
    EXPECT_GT(across->maximum(), before);
    EXPECT_TRUE(reachesTheEndOf(wide));

    // Lines that fit need no scrolling; one wide line added at the end brings the bar.
    list.setItems({"a", "b"});
    settle();
    EXPECT_FALSE(across->isVisible());
    list.addItem(wide + "+");
    settle();
    EXPECT_TRUE(across->isVisible());
    EXPECT_TRUE(reachesTheEndOf(wide + "+"));
}

}  // namespace
}  // namespace view_testing
