// The group stage of the display refresh: each group's count and percentage sums, its field by
// display mode with its reference mark, and the count-reached message without one group.
#include <vector>

#include "groups/groups.hpp"
#include "groups_fixture.hpp"
#include "program/kisodata_file.hpp"

namespace {

using groups_test::Groups;

// One row of the group-2 table: the flag text written into each listed item's member slot, the
// counts as (item, count) pairs, the display mode text, the four reference bounds of row 34, and
// the subject's sex.
struct SumCase {
    const char* what;
    std::vector<int> memberItems;  // group 2's members
    const char* flag;              // their flag text
    std::vector<std::pair<int, int>> counts;
    const char* mode;
    // Bounds are texts, and an empty one sets no bound, as the unmarked cases with all bounds
    // empty show.
    const char *lowerMale, *upperMale, *lowerFemale, *upperFemale;
    // The female cases use 2 and the male-bound cases use 1. The cases with 0 set no bound at all.
    int sex;
    const char* field;  // EDIT69 afterwards ("old" = not written)
};

// Worked rows: items 1 and 2 hold 30 + 20 of 100, so mode "1" shows 50.0 and mode "0" shows 50.
// Flags "2" and "0.5" make item 1 a member, while "-1", "abc" and blanks do not. "low" is 1 of 20
// = 5.0, below 10, so it gets L. "high" is 3 of 10 = 30.0, above 20, so it gets H. "reads zero" is
// 1 of 2500 = 0.04, which shows nothing even though it lies below 5.
TEST_F(Groups, GroupFieldByModeWithItsMark) {
    const SumCase cases[] = {
        {"percent sum", {1, 2}, "1  ", {{1, 30}, {2, 20}, {3, 50}}, "1", "", "", "", "", 0, "50.0"},
        {"count sum", {1, 2}, "1  ", {{1, 30}, {2, 20}, {3, 50}}, "0", "", "", "", "", 0, "50"},
        {"flag 2 counts", {1}, "2", {{1, 1}, {2, 3}}, "1", "", "", "", "", 0, "25.0"},
        {"flag 0.5 counts", {1}, "0.5", {{1, 1}, {2, 3}}, "0", "", "", "", "", 0, "1"},
        {"flag -1 does not", {1}, "-1", {{1, 1}, {2, 3}}, "1", "", "", "", "", 0, ""},
        {"flag abc does not", {1}, "abc", {{1, 1}, {2, 3}}, "1", "", "", "", "", 0, ""},
        {"blank flag does not", {1}, "   ", {{1, 1}, {2, 3}}, "0", "", "", "", "", 0, "0"},
        // Single-precision running sum: 0.05 + 1.0 is 1.0499999 in single precision.
        {"single sum 1.0", {1, 2}, "1", {{1, 1}, {2, 20}, {3, 1979}}, "1", "", "", "", "", 0, "1.0"},
        {"single sum 0.8", {1, 2}, "1", {{1, 1}, {2, 14}, {3, 1985}}, "1", "", "", "", "", 0, "0.8"},
        {"six thirds",
         {1, 2, 3, 4, 5, 6},
         "1",
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}},
         "1",
         "",
         "",
         "",
         "",
         0,
         "100.0"},
        {"low", {1}, "1", {{1, 1}, {2, 19}}, "1", "10", "", "", "", 1, "5.0 L"},
        {"high", {1}, "1", {{1, 3}, {2, 7}}, "1", "", "20", "", "", 1, "30.0 H"},
        {"count view keeps the mark", {1}, "1", {{1, 12}, {2, 38}}, "0", "", "20", "", "", 1, "12 H"},
        // The mark is judged on the one-decimal value: 20.04 reads 20.0, not above 20.
        {"one decimal", {1}, "1", {{1, 501}, {2, 1999}}, "1", "", "20", "", "", 1, "20.0"},
        {"bounds strict", {1}, "1", {{1, 1}, {2, 4}}, "1", "20", "20", "", "", 1, "20.0"},
        // A woman inside her own interval is not marked by the male one.
        {"female pair", {1}, "1", {{1, 3}, {2, 7}}, "1", "", "20", "", "40", 2, "30.0"},
        {"female falls back", {1}, "1", {{1, 3}, {2, 7}}, "1", "", "20", "", "", 2, "30.0 H"},
        // A sum that reads 0 shows nothing, and no mark in the count view either.
        {"reads zero", {1}, "1", {{1, 1}, {2, 2499}}, "1", "5", "", "", "", 1, ""},
        {"reads zero, counts", {1}, "1", {{1, 1}, {2, 2499}}, "0", "5", "", "", "", 1, "1"},
        {"no members", {}, "1", {{1, 5}}, "0", "5", "", "", "", 1, "0"},
        {"mode 2 writes nothing", {1}, "1", {{1, 5}}, "2", "", "", "", "", 0, "old"},
        {"blank mode is counts", {1}, "1", {{1, 5}, {2, 5}}, "", "", "", "", "", 0, "5"},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.what);
        // clearGroups returns every member slot to "0  ", so only this case's listed items belong
        // to group 2.
        configure();
        clearGroups();
        for (int i : c.memberItems) q.groups.GROUP_MEMBER(2, i) = c.flag;
        q.groups.GROUP_DISPLAY_MODE = c.mode;
        q.reference.REF_LOWER_MALE(34) = c.lowerMale;
        q.reference.REF_UPPER_MALE(34) = c.upperMale;
        q.reference.REF_LOWER_FEMALE(34) = c.lowerFemale;
        q.reference.REF_UPPER_FEMALE(34) = c.upperFemale;
        q.program.SUBJECT_SEX = c.sex;
        // Seeded so that a mode which writes nothing leaves "old", which can be told apart from an
        // emptied field.
        q.counting.bound.groupFields[2]->setText("old");
        // Far above any total in the table (at most 2500), so the count-reached box never appears
        // and the no-box check holds for every case.
        q.counting.TARGET_COUNT = "100000";
        counts(c.counts);
        EXPECT_EQ(groupText(2), c.field);
        EXPECT_TRUE(h.svc.dialogs.boxes.empty());
    }
}

TEST_F(Groups, EachGroupHasItsOwnMembersRowAndField) {
    members(1, {1});
    members(2, {2});
    members(3, {1, 2, 3});
    q.reference.REF_UPPER_MALE(33) = "10";  // group 1's row only
    q.program.SUBJECT_SEX = 1;
    counts({{1, 20}, {2, 30}, {3, 50}});
    EXPECT_EQ(groupText(1), "20.0 H");
    EXPECT_EQ(groupText(2), "30.0");
    EXPECT_EQ(groupText(3), "100.0");
}

// Each of the 32 items holds 9999 and sits in group 3, so the count view shows 32 x 9999 = 319968,
// equal to the total field.
TEST_F(Groups, AllItemsInOneGroupAtTheCap) {
    q.groups.GROUP_DISPLAY_MODE = "0";
    for (int i = 1; i <= 32; ++i) {
        members(3, {i});
        q.counting.ITEM_COUNT(i) = 9999;
        item(i).count->setText("9999");
    }
    counts({});
    EXPECT_EQ(groupText(3), "319968");
    EXPECT_EQ(total().text(), "319968");
}

// A box appears when the total less the excluded group's sum equals the target exactly: 130 - 30 =
// 100 in the first row, while 131 - 30 = 101 misses. Excluding "0" compares the whole total, 130.
// A target of 99.5 is not met by the remainder 100.
TEST_F(Groups, CountReachedWithoutOneGroup) {
    const struct {
        const char *excluded, *target;
        int groupTwoCount, otherCount;
        const char* text;  // the box's tail, or nullptr for no box
    } cases[] = {
        {"2", "100", 30, 100, "\r\n\r\n(Total=130 , G2=30)"},
        {"2", "100", 30, 101, nullptr},  // equality only
        {"1", "100", 30, 100, nullptr},  // group 1 excluded: its sum is 0, 130 is no target
        {"0", "130", 30, 100, ""},       // the whole-total message, no tail
        {"2", "99.5", 30, 100, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.excluded);
        configure();
        clearGroups();
        // Item 1 alone is group 2's member, so groupTwoCount becomes G2's sum and otherCount lies
        // outside every group.
        members(2, {1});
        q.groups.TARGET_EXCLUDED_GROUP = c.excluded;
        q.counting.TARGET_COUNT = c.target;
        counts({{1, c.groupTwoCount}, {2, c.otherCount}});
        if (!c.text) {
            EXPECT_TRUE(h.svc.dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
        // The target's own text is spliced between the two fixed Shift-JIS parts, followed by the
        // case's tail.
        const rt::Bytes expected = rt::sj(u8"総カウント数が、") + c.target +
                                   rt::sj(u8" カウントになりました!!        ") + c.text;
        EXPECT_EQ(h.svc.dialogs.boxes[0].title, "Message In Counting");
        EXPECT_EQ(h.svc.dialogs.boxes[0].text, expected);
        EXPECT_EQ(h.svc.dialogs.boxes[0].icon, rt::box::IconInformation);
    }
}

// The target " 10" still matches 15 - 5 = 10. The tail names group 3 by its stored name with the
// leading full-width blank and the trailing spaces removed. The field reads 5 of 15 = 33.3.
TEST_F(Groups, GroupMessageNamesTheTrimmedNameAndComesAfterTheField) {
    members(3, {1});
    kisodata::groupName(q.program, 3) = rt::sj(u8"　好中球  ");
    q.groups.TARGET_EXCLUDED_GROUP = "3";
    q.counting.TARGET_COUNT = " 10";
    counts({{1, 5}, {2, 10}});
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    const rt::Bytes& text = h.svc.dialogs.boxes[0].text;
    const rt::Bytes tail = rt::sj(u8"\r\n\r\n(Total=15 , 好中球=5)");
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(groupText(3), "33.3");
    // Shown again at every refresh where it holds.
    DAUN(q);
    settle();
    EXPECT_EQ(h.svc.dialogs.boxes.size(), 2u);
}

// With count 2, the excluded group 3 holds the whole total, so the remainder 0 meets target 0.
// With total 0 the remainder is also 0, yet no box shows, and the percentage field stays empty.
TEST_F(Groups, AZeroTotalRunsNoGroupTest) {
    members(3, {1});
    q.groups.TARGET_EXCLUDED_GROUP = "3";
    q.counting.TARGET_COUNT = "0";
    counts({{1, 2}});
    EXPECT_EQ(h.svc.dialogs.boxes.size(), 1u);  // 0 + 2 = 2
    h.svc.dialogs.boxes.clear();
    counts({{1, 0}});
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());
    EXPECT_EQ(groupText(3), "");
}

}  // namespace
