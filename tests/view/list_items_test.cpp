// Lists in the view: a list filled in one go shows every line, a list replaced by one of one
// more line shows the new lines (not the old ones with one appended), and single additions
// still append.
#include <QListWidget>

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

}  // namespace
}  // namespace view_testing
