// The key-capture field: which item a typed key counts, the caps and floors, what counts nothing,
// and every key press counting once however fast it is typed.
#include <functional>

#include "counting/clear_counts.hpp"
#include "counting_fixture.hpp"

namespace {

using counting_test::Counting;

void setCount(Counting& t, int item, int count) {
    t.q.counting.ITEM_COUNT(item) = count;
    t.item(item).count->setText(count == 0 ? "" : std::to_string(count));
}

struct KeyCase {
    const char* what;
    std::function<void(Counting&)> setup;
    std::string typed;  // as one change of the key-capture field
    int item;           // the item looked at afterwards
    int count;          // its count afterwards
    const char* field;  // its count field afterwards
    bool refreshed;     // whether the display refresh ran (the unsaved-changes counter moved)
};

const KeyCase kCases[] = {
    {"add from 0", {}, "a", 1, 1, "1", true},
    {"add on item 2", [](Counting& t) { setCount(t, 2, 4); }, "b", 2, 5, "5", true},
    {"subtract", [](Counting& t) { setCount(t, 1, 3); }, "A", 1, 2, "2", true},
    {"subtract at 1 empties",
     [](Counting& t) {
         setCount(t, 1, 1);
         setCount(t, 5, 1);
     },
     "A", 1, 0, "", true},
    {"subtract at 0 still refreshes", [](Counting& t) { setCount(t, 5, 2); }, "A", 1, 0, "", true},
    {"add held at 9999", [](Counting& t) { setCount(t, 1, 9999); }, "a", 1, 9999, "9999", true},
    {"add above 9999 gives 9999", [](Counting& t) { setCount(t, 1, 12000); }, "a", 1, 9999, "9999", true},
    {"subtract has no cap", [](Counting& t) { setCount(t, 1, 15000); }, "A", 1, 14999, "14999", true},
    {"add at the 16-bit top", [](Counting& t) { setCount(t, 1, 32767); }, "a", 1, 9999, "9999", true},
    {"subtract at the 16-bit bottom",
     [](Counting& t) {
         setCount(t, 1, -32768);
         setCount(t, 2, 5);
     },
     "A", 1, 0, "", true},
    {"first match wins: subtract of 9 before add of 12",
     [](Counting& t) {
         t.q.keys.SUBTRACT_KEY(9) = "x";
         t.q.keys.ADD_KEY(12) = "x";
         t.q.keys.ASSIGNED_KEYS += "x";
         setCount(t, 9, 3);
     },
     "x", 9, 2, "2", true},
    {"...and item 12 stays",
     [](Counting& t) {
         t.q.keys.SUBTRACT_KEY(9) = "x";
         t.q.keys.ADD_KEY(12) = "x";
         t.q.keys.ASSIGNED_KEYS += "x";
         setCount(t, 9, 3);
     },
     "x", 12, 0, "", true},
    {"add and subtract key alike: adds",
     [](Counting& t) {
         t.q.keys.ADD_KEY(20) = t.q.keys.SUBTRACT_KEY(20) = "y";
         t.q.keys.ASSIGNED_KEYS += "yy";
     },
     "y", 20, 1, "1", true},
    {"a key slot with blanks around it",
     [](Counting& t) {
         t.q.keys.ADD_KEY(27) = " 7 ";
         t.q.keys.ASSIGNED_KEYS += " 7 ";
     },
     "7", 27, 1, "1", true},
    {"case matters",
     [](Counting& t) {
         t.q.keys.SUBTRACT_KEY(17) = "";
         t.q.keys.ASSIGNED_KEYS.erase(t.q.keys.ASSIGNED_KEYS.find('Q'), 1);
     },
     "Q", 17, 0, "", false},
    {"no key", {}, "!", 1, 0, "", false},
    {"a TAB", {}, "\t", 1, 0, "", false},
    {"two characters at once", {}, "ab", 1, 0, "", false},
    {"a full-width character", {}, "\x82\x60", 1, 0, "", false},
};

TEST_F(Counting, KeyDispatch) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.what);
        configure();
        if (c.setup) c.setup(*this);
        settle();
        q.program.CHANGE_COUNTER = 0;
        key().userSetText(c.typed);
        settle();
        EXPECT_EQ(q.counting.ITEM_COUNT(c.item), c.count);
        EXPECT_EQ(countText(c.item), c.field);
        EXPECT_EQ(q.program.CHANGE_COUNTER != 0, c.refreshed);
        EXPECT_EQ(key().text(), "");
        EXPECT_TRUE(key().hasFocus());
    }
}

TEST_F(Counting, ABlankTypedAloneStaysAndJoinsTheNextKey) {
    typeKeys(" ");
    EXPECT_EQ(key().text(), " ");
    typeKeys("c");
    EXPECT_EQ(q.counting.ITEM_COUNT(3), 1);
    EXPECT_EQ(key().text(), "");
}

TEST_F(Counting, EveryKeyCountsOnceEvenWhenTypedFast) {
    // Six keys arrive before the first one's refresh has run: each reaches the field alone.
    press("aaaaab");
    settle();
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 5);
    EXPECT_EQ(q.counting.ITEM_COUNT(2), 1);
    EXPECT_EQ(countText(1), "5");
    EXPECT_EQ(total().text(), "6");
    EXPECT_EQ(q.program.CHANGE_COUNTER, 12);  // two per counted key
}

TEST_F(Counting, TextArrivingAsOneUnitCountsNothing) {
    typeKeys("a");
    key().userSetText("aaa");  // a paste or an input method's result
    settle();
    EXPECT_EQ(q.counting.ITEM_COUNT(1), 1);
    EXPECT_EQ(key().text(), "");
}

// The change events waiting in the queue, oldest first, as "EDIT71_CHANGE".
std::vector<std::string> queuedEvents(Counting& t) {
    std::vector<std::string> queued;
    for (int i = 0; i < t.h.rt->queue().size(); ++i) {
        const rt::EventRecord& r = t.h.rt->queue().at(i);
        queued.push_back(r.args.control->name() + "_" + std::string(rt::eventName(r.ev)));
    }
    return queued;
}

void appendChanges(std::vector<std::string>& events, int firstEdit, int lastEdit) {
    for (int n = firstEdit; n <= lastEdit; ++n) events.push_back("EDIT" + std::to_string(n) + "_CHANGE");
}

// One counted key: the counting run queues EDIT71's change, the 32 percentage and 3 group-sum
// changes, and three changes of the emptied key-capture field; the chart is drawn twice and
// the unsaved-changes counter grows by 2.
TEST_F(Counting, GoldenSequenceOfOneCountedKey) {
    typeKeys("a");
    q.program.CHANGE_COUNTER = 0;
    key().userSetText("b");
    ASSERT_EQ(h.rt->queue().size(), 1);
    ASSERT_TRUE(h.rt->dispatchOne());
    std::vector<std::string> golden = {"EDIT71_CHANGE", "EDIT5_CHANGE", "EDIT6_CHANGE"};
    appendChanges(golden, 38, 70);
    golden.insert(golden.end(), 3, "EDIT7_CHANGE");
    ASSERT_EQ(golden.size(), 39u);
    EXPECT_EQ(queuedEvents(*this), golden);
    EXPECT_EQ(q.program.CHANGE_COUNTER, 1);
    settle();
    EXPECT_EQ(q.program.CHANGE_COUNTER, 2);
    EXPECT_EQ(h.rt->queue().dropped(), 0);
}

// The key that takes the last count away: the total written "0", every field emptied in the
// order of its number (the key-capture field among them), the total emptied last, then the
// closing steps' and the key path's emptyings of the key-capture field.
TEST_F(Counting, TheKeyThatEmptiesTheDisplayQueues41AndCountsThree) {
    typeKeys("a");
    q.program.CHANGE_COUNTER = 0;
    key().userSetText("A");
    ASSERT_TRUE(h.rt->dispatchOne());
    std::vector<std::string> golden = {"EDIT71_CHANGE", "EDIT5_CHANGE", "EDIT6_CHANGE", "EDIT7_CHANGE"};
    appendChanges(golden, 38, 71);
    golden.insert(golden.end(), 3, "EDIT7_CHANGE");
    ASSERT_EQ(golden.size(), 41u);
    EXPECT_EQ(queuedEvents(*this), golden);
    settle();
    EXPECT_EQ(q.program.CHANGE_COUNTER, 3);
    EXPECT_EQ(total().text(), "");
    for (int i = 1; i <= 32; ++i) EXPECT_EQ(percentText(i), "") << i;
}

// A new examination's clearing after some counts: the counts 0 and their fields empty (a count
// field is multi-line and queues nothing), then the changes of the 32 percentage fields, the
// three group sums and the total, in that order and nothing else.
TEST_F(Counting, ClearingTheCountsQueuesPercentagesGroupsAndTotalInOrder) {
    typeKeys("aabz");
    h.rt->runPending();
    ASSERT_EQ(h.rt->queue().size(), 0);
    counting::clearCounts(q);
    std::vector<std::string> golden = {"EDIT5_CHANGE", "EDIT6_CHANGE"};
    appendChanges(golden, 38, 71);
    EXPECT_EQ(queuedEvents(*this), golden);
    for (int i = 1; i <= 32; ++i) {
        EXPECT_EQ(q.counting.ITEM_COUNT(i), 0) << i;
        EXPECT_EQ(countText(i), "") << i;
        EXPECT_EQ(percentText(i), "") << i;
    }
    EXPECT_EQ(total().text(), "0");
}

}  // namespace
