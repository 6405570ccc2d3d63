// What a screen reader hears: every field, list, chooser and box of the main window, the result
// window and the print window carries the caption painted beside it as its accessible name, and
// none is called by its control name ("CHECK45").
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "program_harness.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

QString accessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

class AccessibleNames : public ProgramViewTest {
protected:
    void SetUp() override {
        startProgram();
        activate(*q.program.MAINFORM);
        q.counting.SOUND_ON = "0";
    }
    // Every control a screen reader reaches (not a button: its caption is its name) has a name of
    // its own.
    void expectEveryControlNamed(rt::Form& form) {
        int named = 0;
        for (const auto& c : form.controls()) {
            if (c->kind() == rt::Kind::Button || c->kind() == rt::Kind::Timer || c->kind() == rt::Kind::Label) continue;
            if (c->kind() == rt::Kind::Edit && !c->def().visible && c->def().name != "EDIT7") continue;  // never shown
            QWidget* w = view.widget(*c);
            ASSERT_NE(w, nullptr) << c->name();
            const QString name = accessibleName(w);
            EXPECT_FALSE(name.trimmed().isEmpty()) << c->name() << " has no accessible name";
            EXPECT_NE(name, QString::fromStdString(c->name())) << c->name() << " is called by its control name";
            ++named;
        }
        EXPECT_GT(named, 0);
    }
    QString nameOf(rt::Form& form, const char* control) { return accessibleName(view.widget(form.control(control))); }
};

TEST_F(AccessibleNames, TheMainWindowsControlsAreNamedByTheirPaintedCaptions) {
    rt::Form& main = *q.program.MAINFORM;
    expectEveryControlNamed(main);
    const struct {
        const char* control;
        const char* name;
    } samples[] = {{"EDIT84", "Name"},           {"EDIT2", "ITEM_01 count"},    {"EDIT5", "ITEM_01 %"},
                   {"EDIT67", "ITEM_32 %"},      {"EDIT71", "Total"},           {"CHECK42", "graph on"},
                   {"CHECK45", "SUM OF ITEM %"}, {"CHECK46", "SUM OF ITEM Co"}, {"EDIT68", "SUM OF ITEM_1"},
                   {"COMBO3", "Sound"},          {"CHECK33", "Sound On"}};
    for (const auto& s : samples) EXPECT_EQ(nameOf(main, s.control), QString::fromUtf8(s.name)) << s.control;
    EXPECT_EQ(accessibleName(view.window(main)), QStringLiteral("Quorvex"));
    // Minimized (as after an export hands its file to the desktop) the window keeps its name.
    main.minimize();
    runLoop();
    EXPECT_TRUE(view.window(main)->isMinimized());
    EXPECT_EQ(accessibleName(view.window(main)), QStringLiteral("Quorvex"));
    main.restore();
    runLoop();
    EXPECT_EQ(accessibleName(view.window(main)), QStringLiteral("Quorvex"));
}

TEST_F(AccessibleNames, TheResultAndPrintWindowsControlsAreNamed) {
    q.people.EDIT84->setText("Name");
    QWidget* open = view.widget(q.program.MAINFORM->control("BUTTON168"));
    QTest::mouseClick(open, Qt::LeftButton);
    runLoop();
    ASSERT_NE(q.results.FORM10.get(), nullptr);
    expectEveryControlNamed(*q.results.FORM10);
    EXPECT_EQ(nameOf(*q.results.FORM10, "EDIT171"), QStringLiteral("検索"));
    EXPECT_EQ(nameOf(*q.results.FORM10, "CHECK39"), QStringLiteral("表示件数 100"));
    QTest::mouseClick(view.widget(q.results.FORM10->control("BUTTON229")), Qt::LeftButton);
    runLoop();
    ASSERT_EQ(q.results.FORM10.get(), nullptr);

    QTest::mouseClick(view.widget(q.program.MAINFORM->control("BUTTON171")), Qt::LeftButton);
    runLoop();
    ASSERT_NE(q.program.FORM15.get(), nullptr);
    expectEveryControlNamed(*q.program.FORM15);
    EXPECT_EQ(nameOf(*q.program.FORM15, "CHECK44"), QStringLiteral("カウントされていない項目を空白で印刷する。"));
    QTest::mouseClick(view.widget(q.program.FORM15->control("BUTTON246")), Qt::LeftButton);
    runLoop();
}

}  // namespace
}  // namespace view_testing
