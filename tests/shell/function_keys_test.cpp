// The function keys of the main loop: which key acts under which state of the main window.
#include "running_fixture.hpp"

namespace {

using testing_support::RunningProgram;

// Ready: active and enabled, the key field without the focus; Inactive: another window in front.
enum State { Ready, Disabled, Inactive, MinimisedElsewhere, MinimisedDisabled, Counting, kStates };

struct KeyCase {
    int vk;
    bool acts[kStates];  // whether the key acts in each state
};

// F1 needs the key field to have lost the focus; F5 needs the window minimised and another in
// front, every other key the main window in front; every key needs the main window enabled.
const KeyCase kKeys[] = {
    {112, {true, false, false, false, false, false}},  // F1 beep and back to counting
    {113, {true, false, false, false, false, true}},   // F2 histogram on
    {114, {true, false, false, false, false, true}},   // F3 histogram off
    {115, {true, false, false, false, false, true}},   // F4 minimise
    {116, {false, false, false, true, false, false}},  // F5 restore
    {117, {true, false, false, false, false, true}},   // F6 image sheet (no patient name: "NO NAME")
    {118, {true, false, false, false, false, true}},   // F7 help page
};

void enter(RunningProgram& r, State state) {
    rt::Form& m = r.main();
    r.h.q->counting.KEYBOARD_MODE = state == Counting ? 1 : 0;
    r.h.q->histogram.HISTOGRAM_ON = "x";
    if (state == Disabled || state == MinimisedDisabled) m.enable(false);
    if (state == Inactive) r.h.rt->setActiveForm(nullptr);
    if (state == MinimisedElsewhere || state == MinimisedDisabled) m.minimize();
}

// What the key did, read from the one thing each key changes.
bool acted(RunningProgram& r, int vk, bool wasMinimised) {
    const auto& s = r.h.svc;
    switch (vk) {
        case 112: return s.media.beeps > 0;
        case 113: return r.h.q->histogram.HISTOGRAM_ON == "1";
        case 114: return r.h.q->histogram.HISTOGRAM_ON == "0";
        case 115: return !wasMinimised && r.main().minimized();
        case 116: return wasMinimised && !r.main().minimized();
        case 117: return r.boxTitles() == std::vector<rt::Bytes>{"NO NAME"};
        default: return s.shell.opened == std::vector<rt::Bytes>{"XR_SYSTEM\\INDEX.HTM"};
    }
}

TEST(FunctionKeys, EachKeyActsOnlyInTheStatesOfItsRow) {
    for (const KeyCase& k : kKeys) {
        for (int st = 0; st < kStates; ++st) {
            RunningProgram r;
            ASSERT_TRUE(r.started);
            enter(r, static_cast<State>(st));
            const bool wasMinimised = r.main().minimized();
            r.h.svc.keys.held = {k.vk};
            ASSERT_TRUE(r.h.runLoop());
            EXPECT_EQ(acted(r, k.vk, wasMinimised), k.acts[st]) << "key " << k.vk << ", state " << st;
        }
    }
}

TEST(FunctionKeys, HistogramKeysRewriteTheSwitchAndF3CoversTheChart) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    r.h.svc.keys.held = {113};
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(r.h.q->histogram.CHECK42->check(), 1);
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/HISTOG"), "1" + std::string(9, ' ') + std::string(40, '\0'));

    r.main().canvas().clearLog();
    r.h.svc.keys.held = {113, 114};  // both held: F3 acts after F2, the chart ends off
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(r.h.q->histogram.HISTOGRAM_ON, "0");
    EXPECT_EQ(r.h.q->histogram.CHECK42->check(), 0);
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/HISTOG").substr(0, 10), "0" + std::string(9, ' '));
    const auto& log = r.main().canvas().log();
    ASSERT_FALSE(log.empty());
    const rt::DrawOp& cover = log.back();
    EXPECT_EQ(cover.kind, rt::DrawOp::Kind::FilledBox);
    EXPECT_EQ(std::tuple(cover.x, cover.y, cover.x2, cover.y2, cover.fill), std::tuple(729.F, 140.F, 985.F, 227.F, 0));
}

TEST(FunctionKeys, TheKeyboardIsReadOncePerPassForAllSevenKeys) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.h.runLoop());  // the events of start-up
    const long before = r.h.svc.keys.readings;
    ASSERT_TRUE(r.h.runLoop(5));
    EXPECT_EQ(r.h.svc.keys.readings - before, 5);
}

// F4 and F7 act once per press: held over several passes they act once, let go and pressed again
// once more. The main window is given back after each pass, as a desktop that minimises nothing
// leaves it (the key would otherwise find it minimised and stop by itself).
TEST(FunctionKeys, MinimiseAndHelpActOncePerPress) {
    struct PressCase {
        int vk;
        std::vector<bool> heldAtPass;
        size_t acts;
    };
    const PressCase cases[] = {
        {115, {true, true, true}, 1},        {118, {true, true, true}, 1},         {115, {true, false, true, true}, 2},
        {118, {true, false, true, true}, 2}, {118, {true, false, false, true}, 2},
    };
    for (const PressCase& c : cases) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        ASSERT_TRUE(r.h.runLoop());  // the events of start-up
        size_t minimised = 0;
        for (const bool held : c.heldAtPass) {
            r.h.svc.keys.held = held ? std::vector<int>{c.vk} : std::vector<int>{};
            ASSERT_TRUE(r.h.runLoop());
            if (r.main().minimized()) ++minimised;
            r.main().restore();
            r.main().activate();
        }
        const size_t acts = c.vk == 115 ? minimised : r.h.svc.shell.opened.size();
        EXPECT_EQ(acts, c.acts) << "key " << c.vk << ", " << c.heldAtPass.size() << " passes";
    }
}

// A key-press event of the main window is a new press, whatever the held state said: F4 and F7
// pressed again where their release was never told (the window system tells no keys to a program
// without the keyboard), or tapped twice while the loop was busy, act on every press.
TEST(FunctionKeys, EachPressEventOfTheMainWindowActs) {
    struct Pass {
        bool held;    // as the state reading says
        int presses;  // press events that reached the main window before the pass
    };
    struct PressCase {
        const char* what;
        int vk;
        std::vector<Pass> passes;
        size_t acts;
    };
    const PressCase cases[] = {
        {"F4 pressed again, its release never told", 115, {{true, 1}, {true, 0}, {true, 1}}, 2},
        {"F7 pressed again, its release never told", 118, {{true, 1}, {true, 0}, {true, 1}}, 2},
        {"F7 pressed again at the next pass, never let go", 118, {{true, 1}, {true, 1}}, 2},
        {"F7 tapped twice, both taken in at once", 118, {{false, 2}, {false, 0}, {false, 0}}, 2},
        {"F4 tapped, let go before each reading", 115, {{false, 1}, {false, 0}, {false, 1}}, 2},
        {"F7 held on after one press", 118, {{true, 1}, {true, 0}, {true, 0}}, 1},
    };
    for (const PressCase& c : cases) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        ASSERT_TRUE(r.h.runLoop());  // the events of start-up
        size_t minimised = 0;
        for (const Pass& pass : c.passes) {
            r.h.svc.keys.held = pass.held ? std::vector<int>{c.vk} : std::vector<int>{};
            r.h.svc.keys.pressed.insert(r.h.svc.keys.pressed.end(), static_cast<size_t>(pass.presses), c.vk);
            ASSERT_TRUE(r.h.runLoop());
            if (r.main().minimized()) ++minimised;
            r.main().restore();
            r.main().activate();
        }
        const size_t acts = c.vk == 115 ? minimised : r.h.svc.shell.opened.size();
        EXPECT_EQ(acts, c.acts) << c.what;
    }
}

// A key typed into another window (a box over the main window) and still held belongs to that
// window: the main loop's keys do not act on it.
TEST(FunctionKeys, AKeyHeldFromAnotherWindowDoesNotAct) {
    for (const KeyCase& k : kKeys) {
        RunningProgram r;
        ASSERT_TRUE(r.started);
        enter(r, k.vk == 116 ? MinimisedElsewhere : Ready);
        const bool wasMinimised = r.main().minimized();
        r.h.svc.keys.held = {k.vk};
        r.h.svc.keys.heldElsewhere = {k.vk};
        ASSERT_TRUE(r.h.runLoop());
        EXPECT_FALSE(acted(r, k.vk, wasMinimised)) << "key " << k.vk;
    }
}

TEST(FunctionKeys, HelpPageThatCannotOpenStillMinimisesTheWindow) {
    RunningProgram r;
    ASSERT_TRUE(r.started);
    r.h.svc.shell.associationMissing = true;
    r.h.svc.keys.held = {118};
    ASSERT_TRUE(r.h.runLoop());
    EXPECT_EQ(r.boxTitles(), std::vector<rt::Bytes>{"BAD FILE"});
    EXPECT_TRUE(r.main().minimized());
    EXPECT_EQ(r.main().pointer(), 0);
}

}  // namespace
