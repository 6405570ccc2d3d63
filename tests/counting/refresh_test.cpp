// The display refresh: the total, the count-reached message and the hundred beep, the count
// sound, the read-back of typed counts, and the clean state after an action's own events.
#include "counting_fixture.hpp"
#include "program/unsaved_changes.hpp"

namespace {

using counting_test::Counting;

const rt::Bytes kReached100 =
    "\x91\x8D\x83\x4A\x83\x45\x83\x93\x83\x67\x90\x94\x82\xAA\x81\x41\x31\x30\x30\x20\x83\x4A\x83\x45\x83"
    "\x93\x83\x67\x82\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB5\x82\xBD\x21\x21\x20\x20\x20\x20\x20\x20\x20\x20";

TEST_F(Counting, TargetMessageThenHundredBeep) {
    q.counting.SOUND_ON = "1";
    typeCount(1, "99\r\n");
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());
    EXPECT_EQ(h.svc.media.beeps, 0);
    typeKeys("a");  // 100
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "Message In Counting");
    EXPECT_EQ(h.svc.dialogs.boxes[0].text, kReached100);
    EXPECT_EQ(h.svc.dialogs.boxes[0].buttons, rt::box::Ok);
    EXPECT_EQ(h.svc.dialogs.boxes[0].icon, rt::box::IconInformation);
    EXPECT_EQ(h.svc.media.beeps, 1);
    typeKeys("a");  // 101: nothing
    typeKeys("A");  // back to 100: both again
    EXPECT_EQ(h.svc.dialogs.boxes.size(), 2u);
    EXPECT_EQ(h.svc.media.beeps, 2);
}

TEST_F(Counting, TargetAndBeepFollowTheirOwnSettings) {
    struct Case {
        const char *target, *excluded, *sound;
        int boxes, beeps;
    } cases[] = {
        {"100", "", "0", 1, 0},   // sound off: the box, no beep
        {"150", "", "1", 0, 1},   // at 100 only the beep
        {"100", "2", "1", 1, 1},  // a group excluded: its own message (its sum is 0), not the whole-total one
        {"99.5", "", "", 0, 0},   // never met
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        configure();
        q.counting.TARGET_COUNT = c.target;
        q.groups.TARGET_EXCLUDED_GROUP = c.excluded;
        q.counting.SOUND_ON = c.sound;
        typeCount(1, "99\r\n");
        h.svc.dialogs.boxes.clear();
        h.svc.media.beeps = 0;
        typeKeys("a");
        EXPECT_EQ(static_cast<int>(h.svc.dialogs.boxes.size()), c.boxes);
        EXPECT_EQ(h.svc.media.beeps, c.beeps);
    }
}

TEST_F(Counting, CountSoundUnlessSwitchedOffOrSkippedOnce) {
    q.counting.SOUND_ON = "1";
    q.counting.WAVE_FILE = " /media/tick.wav ";
    typeKeys("a");
    const std::vector<rt::Bytes> sequence = {"close wave1", "open \"/media/tick.wav\" alias wave1",
                                             "play wave1 notify"};
    EXPECT_EQ(h.svc.media.commands, sequence);
    h.svc.media.commands.clear();
    q.counting.SKIP_WAVE_ONCE = 1;
    DAUN(q);
    settle();
    EXPECT_TRUE(h.svc.media.commands.empty());
    EXPECT_EQ(q.counting.SKIP_WAVE_ONCE, 0);
    typeKeys("A");  // the total back to 0 still sounds
    EXPECT_EQ(h.svc.media.commands, sequence);
    h.svc.media.commands.clear();
    q.counting.SOUND_ON = "0";
    typeKeys("a");
    EXPECT_TRUE(h.svc.media.commands.empty());
}

TEST_F(Counting, UnconfirmedTypingIsReadBackAndOutOfRangeKeepsTheCount) {
    typeCount(1, "5\r\n");
    item(2).count->userSetText("12");  // not confirmed
    settle();
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 0);
    typeKeys("c");  // another item's key: the refresh takes the typed 12 over
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 12);
    EXPECT_EQ(total().text(), "18");

    item(2).count->userSetText("40000");  // out of range: the count stays, the field shows it
    settle();
    typeKeys("c");
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 12);
    EXPECT_EQ(countText(2), "12");
    EXPECT_EQ(total().text(), "19");
    EXPECT_EQ(key().text(), "");
    EXPECT_TRUE(key().hasFocus());
}

TEST_F(Counting, CountsThatCancelEmptyTheDisplay) {
    item(1).count->setText("-5");
    item(2).count->setText("5");
    DAUN(q);
    settle();
    EXPECT_EQ(q.counting.ITEM_COUNT(1), -5);
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 5);
    EXPECT_EQ(countText(1), "");
    EXPECT_EQ(countText(2), "");
    EXPECT_EQ(total().text(), "");
}

// An action that refreshes, clears and refreshes again (as Save does) ends clean once its own
// change events have run; one counted key afterwards makes New, Open and closing ask again.
TEST_F(Counting, CleanStateAfterAnActionsOwnEvents) {
    typeKeys("aab");
    item(1).count->userSetText("");  // pretend the action took the screen away
    q.counting.SKIP_WAVE_ONCE = 1;
    DAUN(q);
    q.program.CHANGE_COUNTER = -2;
    total().setText("0");
    q.counting.SKIP_WAVE_ONCE = 1;
    DAUN(q);
    q.program.CHANGE_COUNTER = -2;
    markCleanAfterOwnEvents(q);
    ASSERT_GT(h.rt->queue().dropped(), 0);  // the action's events overflowed the queue
    settle();
    EXPECT_EQ(q.program.CHANGE_COUNTER, 1);
    typeKeys("a");
    EXPECT_GE(q.program.CHANGE_COUNTER, 2);
}

// A key typed while the action ran is applied after the clean mark: it still counts as a change.
TEST_F(Counting, AKeyTypedDuringTheActionIsNotWipedByTheCleanMark) {
    rt::Control& key = *q.counting.bound.key;
    h.rt->postInput([&key] { key.userSetText(key.text() + "a"); });
    DAUN(q);
    markCleanAfterOwnEvents(q);
    settle();
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
    EXPECT_GE(q.program.CHANGE_COUNTER, 2);
}

}  // namespace
