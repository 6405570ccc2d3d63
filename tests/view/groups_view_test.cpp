// The group editor in the real windows: opened by the group-2 "S" spot of the running main
// window, two members ticked and recorded, a key counted into the group's sum; the display-mode
// switch answered in its real box.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <fstream>
#include <iostream>
#include <sstream>

#include "program_harness.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

class GroupsView : public ProgramViewTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startCountingQuietly()); }
    QString fieldText(const char* name) {
        auto* line = qobject_cast<QLineEdit*>(view.widget(q.program.MAINFORM->control(name)));
        return line ? line->text() : QString();
    }
    void clickWidget(rt::Control& c) { QTest::mouseClick(view.widget(c), Qt::LeftButton, {}, QPoint(7, 7)); }
};

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(GroupsView, EditorFromTheSpotRecordsMembersThatTheNextKeyCounts) {
    QWidget* client = view.clientArea(*q.program.MAINFORM);
    ASSERT_NE(client, nullptr);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(630, 630));
    // Loop passes until the editor's start has run (each idle pass would wait for input).
    for (int pass = 0; pass < 50; ++pass) {
        rt.loopPass();
        if (rt.alive(q.groups.FORM2) && q.groups.FORM2->control("BUTTON136").text() == "RECORD") break;
    }
    const qint64 opened = clock.elapsed();
    rt::Form* editor = q.groups.FORM2;
    ASSERT_TRUE(rt.alive(editor));
    QWidget* window = view.window(*editor);
    ASSERT_NE(window, nullptr);
    const QImage shot = window->grab().toImage();
    // Reported, not asserted: the press look's 200 ms are part of it.
    std::cout << "[ figures  ] group editor open " << opened << " ms, painted " << clock.elapsed()
              << " ms after the press (200 ms of pressed look)" << std::endl;
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(q.program.MAINFORM->enabled());
    EXPECT_EQ(view.clientArea(*editor)->width(), 989 - 6);
    EXPECT_EQ(view.clientArea(*editor)->height(), 366 - 28);
    saveScreenshot(shot, "group_editor.png");

    // A close by the window manager reaches no procedure: the editor stays, so the held main
    // window is never left without it.
    window->close();
    runLoop();
    ASSERT_TRUE(rt.alive(editor));
    EXPECT_TRUE(window->isVisible());

    activate(*editor);
    clickWidget(editor->control("CHECK1"));
    clickWidget(editor->control("CHECK2"));
    runLoop();
    EXPECT_EQ(editor->control("CHECK1").check(), 1);
    EXPECT_EQ(editor->control("CHECK2").check(), 1);
    QTest::mouseClick(view.widget(editor->control("BUTTON136")), Qt::LeftButton);
    runLoop();
    EXPECT_FALSE(rt.alive(q.groups.FORM2));
    EXPECT_TRUE(q.program.MAINFORM->enabled());
    const std::string stored = fileBytes(folder.path() / "XR_SYSTEM/SUMOFITEM");
    ASSERT_EQ(stored.size(), 2000u);
    EXPECT_EQ(stored.substr(12, 3), "1  ");  // item 1, group 2
    EXPECT_EQ(stored.substr(21, 3), "1  ");  // item 2, group 2
    EXPECT_EQ(stored.substr(9, 3), "1  ");   // item 1, group 1 as it was

    // Item 1's key counts into group 2's sum.
    activate(*q.program.MAINFORM);
    QTest::keyClicks(QApplication::focusWidget(), "1");
    runLoop();
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
    EXPECT_EQ(fieldText("EDIT69"), "100.0");

    // The count view, announced in its box.
    QString announced;
    const auto enter = answerNextBoxWithEnter(&announced);  // the box opens once the click is applied
    clickWidget(q.program.MAINFORM->control("CHECK46"));
    runLoop();
    EXPECT_EQ(announced, "SUM_OF_ITEM");
    EXPECT_EQ(fieldText("EDIT69"), "1");
    EXPECT_EQ(fileBytes(folder.path() / "XR_SYSTEM/SUMOI_HYOU").substr(0, 3), "0  ");
}

}  // namespace
}  // namespace view_testing
