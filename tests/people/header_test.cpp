// The patient header in the running main window: every change counts, Enter tidies and moves on
// round the ring, the sex words set the subject's sex, the birthday gives the age or a refusal.
#include "people_fixture.hpp"

namespace people_test {
namespace {

using Header = People;

TEST_F(Header, EnterRingTidiesCountsAndMovesOn) {
    const struct {
        const char* field;
        const char8_t* typed;  // the field's whole text after the keystroke
        const char8_t* shown;
        const char* focus;
        int sex;  // SUBJECT_SEX afterwards (starting from 2)
    } cases[] = {
        {"EDIT84", u8"　山田 太郎 \r\n", u8"山田 太郎", "EDIT85", 2},
        {"EDIT84", u8"山田\r\n太郎", u8"山田太郎", "EDIT85", 2},  // Enter in the middle joins the halves
        {"EDIT84", u8"a\r\nb\r\n", u8"ab\r\n", "EDIT85", 2},      // only the first line break goes
        {"EDIT86", u8"70\r\n", u8"70", "EDIT87", 2},
        {"EDIT86", u8"\r\n", u8"", "EDIT87", 2},
        {"EDIT87", u8"1\r\n", u8"男", "EDIT88", 1},
        {"EDIT87", u8"01\r\n", u8"男", "EDIT88", 1},
        {"EDIT87", u8"男\r\n", u8"男", "EDIT88", 1},
        {"EDIT87", u8"2\r\n", u8"女", "EDIT88", 2},
        {"EDIT87", u8" 女 \r\n", u8"女", "EDIT88", 2},
        {"EDIT87", u8"3\r\n", u8"3", "EDIT88", 2},
        {"EDIT87", u8"１\r\n", u8"１", "EDIT88", 2},
        {"EDIT87", u8"\r\n", u8"", "EDIT88", 2},
        {"EDIT88", u8"abc\r\n", u8"abc", "EDIT84", 2},
    };
    for (const auto& c : cases) {
        q.program.SUBJECT_SEX = 2;
        q.program.CHANGE_COUNTER = 0;
        rt::Control& field = r.control(c.field);
        field.setFocus();
        ASSERT_TRUE(loop());
        type(field, rt::sj(c.typed));
        EXPECT_EQ(field.text(), rt::sj(c.shown)) << c.field << " " << rt::toUtf8(rt::sj(c.typed));
        EXPECT_TRUE(r.control(c.focus).hasFocus()) << c.field;
        EXPECT_EQ(q.program.SUBJECT_SEX, c.sex) << rt::toUtf8(rt::sj(c.typed));
        EXPECT_EQ(q.program.CHANGE_COUNTER, 1);
    }
}

TEST_F(Header, KeystrokesWithoutEnterOnlyCount) {
    rt::Control& id = r.control("EDIT88");
    id.setFocus();
    q.program.CHANGE_COUNTER = 0;
    for (const char* text : {"1", "12", "123"}) type(id, text);
    enter(id, "123");
    EXPECT_EQ(id.text(), "123");
    EXPECT_EQ(q.program.CHANGE_COUNTER, 4);
    EXPECT_TRUE(r.control("EDIT84").hasFocus());
}

TEST_F(Header, BirthdayGivesTheAgeOrItsRefusal) {
    r.h.svc.clock.date = {2024, 7, 15};
    const struct {
        const char8_t* typed;
        const char* birthday;
        const char* age;  // EDIT86 held "99" before
        const char* focus;
        const char8_t* message;  // "" = none
    } cases[] = {
        {u8"S29.1.8", "S29/01/08", "70", "EDIT86", u8""},
        {u8"ｽ5/12/31", "R05/12/31", "0", "EDIT86", u8""},
        {u8"R6/7/16", "", "", "EDIT85", u8"生年月日の設定に誤りがあります。         "},
        {u8"29/1/8", "", "", "EDIT85", u8"生年月日の書式が違います。         "},
        {u8"", "", "", "EDIT85", u8"生年月日の書式が違います。         "},
        {u8"S29/13/1", "", "99", "EDIT85", u8"生年月日の書式が違います。         "},
        {u8"S29/1", "", "99", "EDIT85", u8"生年月日の書式が違います。         "},
    };
    for (const auto& c : cases) {
        boxes.boxes.clear();
        r.control("EDIT86").setText("99");
        enter(r.control("EDIT85"), rt::sj(c.typed));
        const std::string typed = rt::toUtf8(rt::sj(c.typed));
        EXPECT_EQ(r.control("EDIT85").text(), c.birthday) << typed;
        EXPECT_EQ(r.control("EDIT86").text(), c.age) << typed;
        EXPECT_TRUE(r.control(c.focus).hasFocus()) << typed;
        if (*c.message) {
            ASSERT_EQ(titles(), std::vector<rt::Bytes>{"BAD BIRTHDAY!"}) << typed;
            EXPECT_EQ(boxes.boxes[0].text, rt::sj(c.message));
        } else {
            EXPECT_TRUE(boxes.boxes.empty()) << typed;
        }
    }
}

TEST_F(Header, FocusSetsTheInputModeSelectsAndEndsTheHint) {
    const struct {
        const char* field;
        int mode;
        const char* timer;
    } cases[] = {{"EDIT84", 4, nullptr},
                 {"EDIT85", 2, "TIMER3"},
                 {"EDIT86", 2, nullptr},
                 {"EDIT87", 2, "TIMER2"},
                 {"EDIT88", 2, nullptr}};
    for (const auto& c : cases) {
        r.main().setImeMode(0);
        r.control(c.field).setFocus();
        ASSERT_TRUE(loop());
        EXPECT_EQ(r.main().imeMode(), c.mode) << c.field;
        if (c.timer) {
            EXPECT_FALSE(r.control(c.timer).timerEnabled()) << c.field;
        }
    }
    EXPECT_TRUE(r.control("TIMER2").def().timerIntervalMs > 0);
}

// The hints: the pointer over the field's band of the window shows each hint once in the run.
TEST_F(Header, PointerHintsShowOnceOverTheirFields) {
    const rt::Form::Rect w = r.main().outerRect();
    auto pointAt = [&](int dx, int dy) {
        r.h.svc.env.cursorX = w.left + dx;
        r.h.svc.env.cursorY = w.top + dy;
    };
    q.program.NEWER_THAN_VISTA_FLAG = "2";
    pointAt(605, 100);  // on the band's bound: nothing
    TIMER2_TIMER(q);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(r.control("TEXT1").text(), rt::format(605, "#,###") + " /" + rt::format(w.left + 605, "#,###"));
    pointAt(620, 100);
    TIMER3_TIMER(q);  // the birthday band lies elsewhere
    EXPECT_TRUE(boxes.boxes.empty());
    TIMER2_TIMER(q);
    ASSERT_EQ(titles(), std::vector<rt::Bytes>{rt::sj(u8"性別")});
    EXPECT_EQ(boxes.boxes[0].text, rt::sj(u8"\r\n性別は数値で入力して下さい(男：1,女：2)。"));
    EXPECT_EQ(q.people.SEX_HINT_SHOWN, 1);
    EXPECT_FALSE(r.control("TIMER2").timerEnabled());
    TIMER2_TIMER(q);
    EXPECT_EQ(boxes.boxes.size(), 1u);  // once per run
    // Over the birthday field, with the older platform's band.
    q.program.NEWER_THAN_VISTA_FLAG = "1";
    pointAt(400, 98);
    TIMER3_TIMER(q);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    pointAt(400, 110);
    TIMER3_TIMER(q);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].title, rt::sj(u8"生年月日"));
    // Outside the window the labels hold the screen position alone; a disabled window, nothing.
    r.h.svc.env.cursorX = w.left - 10;
    TIMER3_TIMER(q);
    EXPECT_EQ(r.control("TEXT1").text(), rt::format(w.left - 10, "#,###"));
}

// The read-out follows the pointer and the window: a window moved under a pointer that stays put
// shows the pointer's new place in it.
TEST_F(Header, TheReadOutFollowsAWindowMovedUnderAStillPointer) {
    const rt::Form::Rect w = r.main().outerRect();
    r.h.svc.env.cursorX = w.left + 300;
    r.h.svc.env.cursorY = w.top + 200;
    TIMER2_TIMER(q);
    EXPECT_EQ(r.control("TEXT1").text(), rt::format(300, "#,###") + " /" + rt::format(w.left + 300, "#,###"));
    r.main().moveTo(w.left + 100, w.top + 50);
    TIMER2_TIMER(q);
    EXPECT_EQ(r.control("TEXT1").text(), rt::format(200, "#,###") + " /" + rt::format(w.left + 300, "#,###"));
    EXPECT_EQ(r.control("TEXT2").text(), rt::format(150, "#,###") + " /" + rt::format(w.top + 200, "#,###"));
}

TEST_F(Header, NoHintWhileAnotherWindowHoldsTheMainWindowOrAfterFocus) {
    const rt::Form::Rect w = r.main().outerRect();
    r.h.svc.env.cursorX = w.left + 620;
    r.h.svc.env.cursorY = w.top + 100;
    r.main().enable(false);
    TIMER2_TIMER(q);
    EXPECT_TRUE(boxes.boxes.empty());
    r.main().enable(true);
    r.control("EDIT87").setFocus();
    ASSERT_TRUE(loop());
    // The timer is off: the run-time raises no more ticks, so the hint never comes.
    EXPECT_FALSE(r.control("TIMER2").timerEnabled());
    for (int i = 0; i < 30; ++i) r.h.rt->tickTimers();
    ASSERT_TRUE(loop());
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
}  // namespace people_test
