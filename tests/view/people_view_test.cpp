// The patient header and the two master windows in the real view: typed into the running main
// window, FORM5 opened by the "Add" spot, FORM9 by its opener; what they look like.
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include "people/patient_master.hpp"
#include "program_harness.hpp"
#include "rt/text.hpp"

namespace view_testing {
namespace {

class PeopleView : public ProgramViewTest {
protected:
    void SetUp() override {
        startProgram();
        ASSERT_TRUE(q.program.MAINFORM->enabled());
        activate(*q.program.MAINFORM);
    }
    void clickWidget(rt::Form& form, const char* name) {
        QTest::mouseClick(widget(form, name), Qt::LeftButton);
        runLoop();
    }
    // Types into a field of a window as the operator does: focus it, then the keys.
    void typeInto(rt::Form& form, const char* name, const char* keys) {
        form.control(name).setFocus();
        runLoop();
        QTest::keyClicks(widget(form, name), keys);
        runLoop();
    }
    void pressEnter(rt::Form& form, const char* name) {
        QTest::keyClick(widget(form, name), Qt::Key_Return);
        runLoop();
    }
    QListWidget* listWidget(rt::Form& form, const char* name) { return static_cast<QListWidget*>(widget(form, name)); }
};

TEST_F(PeopleView, BirthdayAndSexTypedIntoTheHeader) {
    rt::Form& main = *q.program.MAINFORM;
    typeInto(main, "EDIT85", "S29.1.8");
    pressEnter(main, "EDIT85");
    EXPECT_EQ(main.control("EDIT85").text(), "S29/01/08");
    EXPECT_FALSE(main.control("EDIT86").text().empty());
    EXPECT_TRUE(main.control("EDIT86").hasFocus());
    typeInto(main, "EDIT87", "2");
    pressEnter(main, "EDIT87");
    EXPECT_EQ(main.control("EDIT87").text(), rt::sj(u8"女"));
    EXPECT_EQ(q.program.SUBJECT_SEX, 2);
    EXPECT_TRUE(main.control("EDIT88").hasFocus());
}

TEST_F(PeopleView, StaffWindowByTheAddSpotRecordsANameForTheChooser) {
    QTest::mouseClick(view.clientArea(*q.program.MAINFORM), Qt::LeftButton, {}, QPoint(965, 55));  // "Add"
    runLoop();
    ASSERT_TRUE(rt.alive(q.people.FORM5));
    rt::Form& form = *q.people.FORM5;
    activate(form);
    EXPECT_EQ(view.clientArea(form)->width(), 406 - 6);
    typeInto(form, "EDIT154", "Dr Mori");
    clickWidget(form, "BUTTON164");
    ASSERT_EQ(listWidget(form, "LIST1")->count(), 1);
    EXPECT_TRUE(listWidget(form, "LIST1")->item(0)->text().startsWith(" 1    Dr Mori"));
    saveScreenshot(view.window(form)->grab().toImage(), "staff_window.png");
    clickWidget(form, "BUTTON163");
    EXPECT_FALSE(rt.alive(q.people.FORM5));
    EXPECT_TRUE(q.program.MAINFORM->enabled());
    EXPECT_EQ(q.people.COMBO1->items(), (std::vector<rt::Bytes>{" ", " Dr Mori"}));
}

TEST_F(PeopleView, PatientMasterAddsAPatientAndADoubleClickTakesItIntoTheHeader) {
    people::openPatientMaster(q);
    runLoop();
    ASSERT_TRUE(rt.alive(q.people.FORM9));
    rt::Form& form = *q.people.FORM9;
    activate(form);
    EXPECT_FALSE(q.program.MAINFORM->enabled());
    EXPECT_EQ(view.clientArea(form)->width(), 978 - 6);
    form.control("EDIT165").setText(rt::sj(u8"ヤマダ"));
    form.control("EDIT166").setText(rt::sj(u8"山田 花子"));
    typeInto(form, "EDIT167", "h5.12.3");
    pressEnter(form, "EDIT167");
    EXPECT_EQ(form.control("EDIT167").text(), "H05/12/03");
    typeInto(form, "EDIT169", "2");
    pressEnter(form, "EDIT169");
    EXPECT_EQ(form.control("EDIT169").text(), rt::sj(u8"女"));
    clickWidget(form, "BUTTON177");
    QListWidget* list = listWidget(form, "LIST3");
    ASSERT_EQ(list->count(), 1);
    saveScreenshot(view.window(form)->grab().toImage(), "patient_master_window.png");
    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    runLoop();
    EXPECT_EQ(form.control("EDIT166").text(), rt::sj(u8"山田 花子"));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    runLoop();
    EXPECT_FALSE(rt.alive(q.people.FORM9));
    rt::Form& main = *q.program.MAINFORM;
    EXPECT_EQ(main.control("EDIT84").text(), rt::sj(u8"山田 花子"));
    EXPECT_EQ(main.control("EDIT85").text(), "H05/12/03");
    EXPECT_EQ(main.control("EDIT87").text(), rt::sj(u8"女"));
    EXPECT_EQ(main.control("EDIT88").text(), "1");
    EXPECT_TRUE(main.enabled());
}

// The operator drags the main window: the one-time hint still stands over the sex field, since
// the bands are measured from where the window stands now.
TEST_F(PeopleView, PointerHintFollowsTheMainWindowWhereverItWasDragged) {
    rt::Form& main = *q.program.MAINFORM;
    QCursor::setPos(0, 0);  // away from every field
    const QPoint dragged(main.outerRect().left + 60, main.outerRect().top + 90);
    view.window(main)->windowHandle()->setFramePosition(dragged);
    for (int pass = 0; pass < 200 && QPoint(main.outerRect().left, main.outerRect().top) != dragged; ++pass) {
        QTest::qWait(5);
        runLoop(1);
    }
    const auto enter = answerNextBoxWithEnter();
    QWidget* sex = view.widget(main.control("EDIT87"));
    QCursor::setPos(sex->mapToGlobal(sex->rect().center()));  // over the sex field, inside both bands
    for (int pass = 0; pass < 500 && q.people.SEX_HINT_SHOWN == 0; ++pass) runLoop(1);
    EXPECT_EQ(q.people.SEX_HINT_SHOWN, 1);
    EXPECT_EQ(q.people.MAIN_WINDOW_LEFT, dragged.x());
    EXPECT_EQ(q.people.MAIN_WINDOW_TOP, dragged.y());
}

// The whole master in the list soon after the window's creation: the rows reach the view in
// one batch. The figure goes to the log; the benchmark keeps the speed.
TEST_F(PeopleView, TenThousandPatientsReachTheList) {
    std::string lines;
    for (int i = 1; i <= 10000; ++i)
        lines += "\"" + rt::sj(u8"ヤマダ") + "\",\"Name " + std::to_string(i) + "\",\"S29/01/08\",\"\",\"" +
                 rt::sj(u8"男") + "\",\"" + std::to_string(i) + "\"\r\n";
    folder.write("XR_SYSTEM/MEIBO_DOC", lines);
    QElapsedTimer t;
    t.start();
    people::openPatientMaster(q);
    // The loop runs until the list widget holds every row.
    QListWidget* list = nullptr;
    for (int pass = 0; pass < 200 && !(list && list->count() == 10000); ++pass) {
        rt.loopPass();
        if (rt.alive(q.people.FORM9)) list = listWidget(*q.people.FORM9, "LIST3");
    }
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 10000);
    std::printf("FORM9 with 10000 rows shown after %lld ms\n", static_cast<long long>(t.elapsed()));
}

}  // namespace
}  // namespace view_testing
