// The event core: which happenings become queued events, in which order, and what is dropped.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rt/runtime.hpp"
#include "support/rt_access.hpp"
#include "support/scripted.hpp"

using namespace rt;

namespace {

FormDef testForm() {
    FormDef d;
    d.name = "TESTFORM";
    d.outerWidth = 406;
    d.outerHeight = 328;
    ControlDef single;
    single.name = "EDIT1";
    single.kind = Kind::Edit;
    ControlDef multi = single;
    multi.name = "EDIT2";
    multi.multiLine = true;
    ControlDef list;
    list.name = "LIST1";
    list.kind = Kind::ListBox;
    ControlDef combo;
    combo.name = "COMBO1";
    combo.kind = Kind::ComboBox;
    ControlDef button;
    button.name = "BUTTON1";
    ControlDef check;
    check.name = "CHECK1";
    check.kind = Kind::CheckBox;
    ControlDef tick;
    tick.name = "TIMER1";
    tick.kind = Kind::Timer;
    tick.timerIntervalMs = 10;
    ControlDef hidden = button;
    hidden.name = "BUTTON2";
    hidden.visible = false;
    d.controls = {single, multi, list, combo, button, check, tick, hidden};
    return d;
}

struct EventCore : ::testing::Test {
    testing_support::ScriptedServices svc;
    FormDef def = testForm();
    Runtime rt{svc.services(), "Quorvex"};
    std::vector<std::string> ran;

    EventCore() {
        rt.addFormDef(def);
        for (const char* name : {"TESTFORM_START", "EDIT1_CHANGE", "EDIT2_CHANGE", "LIST1_CHANGE", "LIST1_CLICK",
                                 "COMBO1_CHANGE", "BUTTON1_ON", "CHECK1_ON", "EDIT1_SETFOCUS", "EDIT1_KILLFOCUS",
                                 "EDIT2_SETFOCUS", "TIMER1_TIMER", "TESTFORM_MOUSEDOWN", "TESTFORM_CLICK"}) {
            std::string n = name;
            rt.procedures().add(n, [this, n](EventArgs&) { ran.push_back(n); });
        }
    }
    std::vector<std::string> runAll() {
        ran.clear();
        while (rt.dispatchOne()) {
        }
        return ran;
    }
    using Names = std::vector<std::string>;
};

TEST_F(EventCore, WhichHappeningsQueueWhichEvents) {
    Form& f = rt.createWindow("testform");  // the name matches without regard to case
    EXPECT_EQ(runAll(), Names{"TESTFORM_START"});

    struct Case {
        const char* what;
        std::function<void()> act;
        Names expected;
    };
    Control& e1 = f.control("edit1");
    Control& e2 = f.control("EDIT2");
    Control& list = f.control("LIST1");
    Control& combo = f.control("COMBO1");
    const std::vector<Case> cases = {
        {"program write, single-line", [&] { e1.setText("12"); }, {"EDIT1_CHANGE"}},
        {"same text again still queues", [&] { e1.setText("12"); }, {"EDIT1_CHANGE"}},
        {"program write, multi-line", [&] { e2.setText("a\r\nb"); }, {}},
        {"user edit, multi-line", [&] { e2.userSetText("a"); }, {"EDIT2_CHANGE"}},
        {"program list ops",
         [&] {
             list.addItem("x");
             list.addItem("y");
             list.setSelection(1);
             list.clearItems();
         },
         {}},
        {"user list choice",
         [&] {
             list.addItem("x");
             list.userSelect(0);
         },
         {"LIST1_CHANGE", "LIST1_CLICK"}},
        {"user list choice outside", [&] { list.userSelect(5); }, {}},
        {"program combo ops",
         [&] {
             combo.addItem("w");
             combo.setSelection(0);
         },
         {}},
        {"user combo choice", [&] { combo.userSelect(0); }, {"COMBO1_CHANGE"}},
        {"button click", [&] { f.control("BUTTON1").userClick(); }, {"BUTTON1_ON"}},
        {"button without a procedure", [&] { f.control("BUTTON2").userClick(); }, {}},
        {"check click toggles first", [&] { f.control("CHECK1").userClick(); }, {"CHECK1_ON"}},
        {"setting a check raises nothing", [&] { f.control("CHECK1").setCheck(0); }, {}},
        {"focus to a control", [&] { e1.setFocus(); }, {"EDIT1_SETFOCUS"}},
        {"focus to the same control", [&] { e1.setFocus(); }, {}},
        {"focus moves on: loser first", [&] { e2.setFocus(); }, {"EDIT1_KILLFOCUS", "EDIT2_SETFOCUS"}},
        {"mouse on the client area", [&] { f.userMouseDown(5, 6); }, {"TESTFORM_MOUSEDOWN", "TESTFORM_CLICK"}},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(runAll(), c.expected) << c.what;
    }
    EXPECT_EQ(f.control("CHECK1").check(), 0);
}

TEST_F(EventCore, AProcedureNameIsRegisteredOnce) {
    // Two subsystems claiming one control's event is a wiring fault: the second registration is
    // refused (names match without regard to case), and the first stays in force.
    EXPECT_THROW(rt.procedures().add("BUTTON1_ON", [](EventArgs&) {}), std::logic_error);
    EXPECT_THROW(rt.procedures().add("button1_on", [](EventArgs&) {}), std::logic_error);
    // Standing in for a registered procedure is said outright; one that is not there cannot be.
    bool replaced = false;
    rt.procedures().replace("Button1_On", [&](EventArgs&) { replaced = true; });
    EXPECT_THROW(rt.procedures().replace("BUTTON9_ON", [](EventArgs&) {}), std::logic_error);
    const Procedure* found = rt.procedures().find("BUTTON1", Ev::On);
    ASSERT_NE(found, nullptr);
    EventArgs args;
    (*found)(args);
    EXPECT_TRUE(replaced);
}

TEST_F(EventCore, TheCloseRequestRunsAtOnceAndKnowsWhyItCame) {
    std::vector<int> reasons;
    rt.procedures().add("TESTFORM_QUERYCLOSE", [&](EventArgs& a) {
        reasons.push_back(a.reason);
        a.cancel = 1;
    });
    Form& f = rt.createWindow("TESTFORM");
    rt.setMainForm(f);
    runAll();
    EXPECT_FALSE(f.userRequestClose());
    EXPECT_FALSE(rt.sessionEndRequested());
    // Under another window of the program the main window is disabled: its close box is out of
    // reach, the desktop's question before a log-off still comes.
    f.enable(false);
    EXPECT_FALSE(f.userRequestClose());
    EXPECT_FALSE(rt.sessionEndRequested());
    EXPECT_EQ(reasons, (std::vector<int>{kCloseByUser, kCloseBySessionEnd, kCloseBySessionEnd}));
    EXPECT_TRUE(runAll().empty()) << "nothing was queued";
}

TEST_F(EventCore, QueueHoldsSixtyFourAndDropsTheRest) {
    Form& f = rt.createWindow("TESTFORM");
    Control& e1 = f.control("EDIT1");
    for (int i = 0; i < 70; ++i) e1.setText(std::to_string(i));
    EXPECT_EQ(rt.queue().size(), EventQueue::kCapacity);
    EXPECT_EQ(rt.queue().dropped(), 70 + 1 - EventQueue::kCapacity);  // START took one slot
    EXPECT_EQ(runAll().size(), 64u);
}

TEST_F(EventCore, EventsOfADestroyedWindowAreDropped) {
    Form* f = &rt.createWindow("TESTFORM");
    f->control("BUTTON1").userClick();
    rt.destroyWindow(f);
    EXPECT_EQ(f, nullptr);
    EXPECT_FALSE(rt.alive(f));
    EXPECT_EQ(runAll(), Names{});
}

TEST_F(EventCore, ATimerHasAtMostOneEventWaiting) {
    rt.createWindow("TESTFORM");
    runAll();
    rt.tickTimers();
    for (int i = 0; i < 10; ++i) {
        svc.clock.now += 100;  // one event is due every 10 ticks of 10 ms
        rt.tickTimers();
    }
    EXPECT_EQ(runAll(), Names{"TIMER1_TIMER"});
    svc.clock.now += 100;
    rt.tickTimers();
    EXPECT_EQ(runAll(), Names{"TIMER1_TIMER"});
}

// A pass ends with a wait of 20 ms; where a polled key going down ends the wait by itself and none
// is held, the loop rests until the next timer is due instead.
TEST_F(EventCore, AtRestTheLoopWaitsUntilTheNextTimerIsDue) {
    Form& f = rt.createWindow("TESTFORM");
    runAll();
    rt.tickTimers();
    EXPECT_EQ(rt.restMs(), 20);  // keys that can only be polled
    svc.keys.wakesOnPress = true;
    EXPECT_EQ(rt.restMs(), 100);
    svc.clock.now += 70;
    EXPECT_EQ(rt.restMs(), 30);
    svc.clock.now += 25;
    EXPECT_EQ(rt.restMs(), 20);  // never shorter than a pass
    svc.keys.held = {113};       // a held key acts on every pass
    EXPECT_EQ(rt.restMs(), 20);
    svc.keys.held.clear();
    f.control("TIMER1").setTimerEnabled(false);
    EXPECT_EQ(rt.restMs(), 1000);  // nothing can be due
}

TEST_F(EventCore, ABoxTakesTheFocusAwayAndGivesItBack) {
    Form& f = rt.createWindow("TESTFORM");
    f.control("EDIT1").setFocus();
    runAll();
    svc.dialogs.answer(box::AnsYes);
    EXPECT_EQ(rt.messageBox(&f, "T", "text", box::YesNo, box::IconQuestion), box::AnsYes);
    EXPECT_EQ(runAll(), (Names{"EDIT1_KILLFOCUS", "EDIT1_SETFOCUS"}));
    EXPECT_THROW(rt.messageBox(&f, "T", "x", 6, 0), Error);
}

TEST_F(EventCore, TabWalksTheRingWithTheFormAsAStop) {
    Form& f = rt.createWindow("TESTFORM");
    // Tab stops in creation order: EDIT1, EDIT2, LIST1, COMBO1, BUTTON1, CHECK1 (the timer and
    // the hidden button are skipped), then the form itself.
    std::vector<std::string> order;
    for (int i = 0; i < 8; ++i) {
        f.tab(false);
        order.push_back(rt.focusedControl() ? rt.focusedControl()->name() : "(form)");
    }
    EXPECT_EQ(order, (Names{"EDIT1", "EDIT2", "LIST1", "COMBO1", "BUTTON1", "CHECK1", "(form)", "EDIT1"}));
    f.tab(true);
    EXPECT_EQ(rt.focusedForm(), &f);
    f.tab(true);
    EXPECT_EQ(rt.focusedControl()->name(), "CHECK1");
    f.control("EDIT2").setEnabled(false);
    f.control("EDIT1").setFocus();
    f.tab(false);
    EXPECT_EQ(rt.focusedControl()->name(), "LIST1");
}

TEST_F(EventCore, UserInputIsAppliedOneAtATimeWhenNothingIsPending) {
    // Two keys typed during one refresh: each reaches the field as its own change, so the
    // procedure sees one character each time.
    Form& f = rt.createWindow("TESTFORM");
    runAll();
    Control& e1 = f.control("EDIT1");
    std::vector<std::string> seen;
    rt.procedures().replace("EDIT1_CHANGE", [&](EventArgs&) {});
    Procedure reader = [&](EventArgs&) {
        seen.push_back(e1.text());
        if (!e1.text().empty()) e1.setText("");
    };
    TestAccess::handler(e1, Ev::Change) = &reader;
    for (char k : std::string("ab")) rt.postInput([&e1, k] { e1.userSetText(e1.text() + k); });
    rt.runPending();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "", "b", ""}));
}

// A digits-only edit takes digits and Enter's line break; an edit that puts in anything else (a
// paste of "-5", a letter among digits) is refused whole: the text stays and no CHANGE is queued.
TEST_F(EventCore, ADigitsOnlyEditRefusesAPasteHoldingAnythingButDigits) {
    FormDef digits = testForm();
    digits.name = "DIGITFORM";
    digits.controls[1].digitsOnly = true;  // EDIT2, multi-line
    rt.addFormDef(digits);
    Form& f = rt.createWindow("DIGITFORM");
    Control& field = f.control("EDIT2");
    const struct {
        const char* after;
        bool taken;
    } cases[] = {
        {"123", true},  {"1\r\n2", true},    {"2", true},
        {"", true},     {"19992", true},  // typed, Enter, deleted, pasted digits
        {"-5", false},  {"1-52", false},     {"12x", false},
        {"1 2", false}, {"\x82\x4F", false},  // a full-width digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        field.setText("12");
        runAll();
        field.userSetText(c.after);
        EXPECT_EQ(field.text(), c.taken ? c.after : "12");
        EXPECT_EQ(runAll(), c.taken ? Names{"EDIT2_CHANGE"} : Names{});
    }
    EXPECT_EQ(insertedBy("1299", "12399"), "3");
    EXPECT_EQ(insertedBy("111", "1111"), "1");
    EXPECT_EQ(insertedBy("123", "-5"), "-5");
}

}  // namespace
