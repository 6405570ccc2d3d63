// The display-mode switch CHECK45 "%" / CHECK46 "Co": every click moves to the other mode,
// announces it, stores it in "SUMOI_HYOU" and refreshes the sums; the forcers for a save, an
// export and the print window.

#include "counting/group_view.hpp"
#include "fixture_bytes.hpp"
#include "groups/display_mode.hpp"
#include "groups_fixture.hpp"
#include "rt/rt_test_util.hpp"

namespace {

using groups_test::fixture;
using groups_test::Groups;

TEST_F(Groups, EveryClickSwitchesTheMode) {
    members(1, {1});
    counts({{1, 1}, {2, 3}});
    ASSERT_EQ(groupText(1), "25.0");
    const struct {
        const char* box;
        const char* mode;   // after the click
        const char* file;   // SUMOI_HYOU's fixture
        const char* text;   // the announcement's fixture
        const char* field;  // EDIT68 after the refresh
    } clicks[] = {
        {"CHECK45", "0", "sumoi_hyou_counts.bin", "count_message.txt", "1"},        // the ticked box
        {"CHECK45", "1", "sumoi_hyou_percent.bin", "percent_message.txt", "25.0"},  // the clear box
        {"CHECK46", "0", "sumoi_hyou_counts.bin", "count_message.txt", "1"},
        {"CHECK46", "1", "sumoi_hyou_percent.bin", "percent_message.txt", "25.0"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::string(c.box) + " to " + c.mode);
        h.svc.dialogs.boxes.clear();
        q.counting.SOUND_ON = "1";
        q.counting.WAVE_FILE = "/media/tick.wav";
        h.svc.media.commands.clear();
        click(main().control(c.box));
        EXPECT_EQ(q.groups.GROUP_DISPLAY_MODE, c.mode);
        const bool percentages = std::string(c.mode) == "1";
        EXPECT_EQ(q.groups.CHECK45->check(), percentages ? 1 : 0);
        EXPECT_EQ(q.groups.CHECK46->check(), percentages ? 0 : 1);
        ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
        EXPECT_EQ(h.svc.dialogs.boxes[0].title, "SUM_OF_ITEM");
        EXPECT_EQ(h.svc.dialogs.boxes[0].text, fixture(c.text));
        EXPECT_EQ(h.folder.read("XR_SYSTEM/SUMOI_HYOU"), fixture(c.file));
        EXPECT_EQ(groupText(1), c.field);
        EXPECT_TRUE(h.svc.media.commands.empty());  // the refresh plays no count sound
        EXPECT_TRUE(key().hasFocus());
    }
}

TEST_F(Groups, AModeThatCannotBeStoredHoldsForTheRun) {
    members(1, {1});
    counts({{1, 1}, {2, 3}});
    {
        rt::test::FileSizeLimit full(10);
        click(main().control("CHECK46"));
    }
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 2u);
    EXPECT_EQ(h.svc.dialogs.boxes[1].title, "ERROR");
    EXPECT_EQ(q.groups.GROUP_DISPLAY_MODE, "0");
    EXPECT_EQ(groupText(1), "1");
    EXPECT_FALSE(h.folder.exists("XR_SYSTEM/SUMOI_HYOU"));
}

TEST_F(Groups, ForcedPercentagesThenTheStoredModeBack) {
    members(1, {1});
    counts({{1, 1}, {2, 3}});
    click(main().control("CHECK46"));  // counts, stored
    ASSERT_EQ(groupText(1), "1");
    counting::forceGroupPercentages(q);
    settle();
    EXPECT_EQ(groupText(1), "25.0");
    EXPECT_EQ(q.groups.CHECK45->check(), 1);
    EXPECT_EQ(h.folder.read("XR_SYSTEM/SUMOI_HYOU"), fixture("sumoi_hyou_counts.bin"));  // untouched
    counting::restoreGroupDisplayMode(q);
    settle();
    EXPECT_EQ(groupText(1), "1");
    EXPECT_EQ(q.groups.CHECK46->check(), 1);
    EXPECT_EQ(q.counting.SKIP_WAVE_ONCE, 0);
}

}  // namespace
