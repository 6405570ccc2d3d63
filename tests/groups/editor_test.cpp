// The group editor FORM2: opened by a group's "S" spot over the held main window, drawn from the
// stored members and option, left by CANCEL or RECORD.
#include <algorithm>
#include <array>
#include <filesystem>

#include <unistd.h>

#include "fixture_bytes.hpp"
#include "groups/editor.hpp"
#include "groups/message_flags.hpp"
#include "groups_fixture.hpp"
#include "program/kisodata_file.hpp"
#include "rt/num.hpp"
#include "rt/rt_test_util.hpp"

namespace {

using groups_test::fixture;
using groups_test::Groups;

// The texts drawn on the editor at exactly (x, y): their bytes and palette index, in order.
std::vector<std::pair<rt::Bytes, int>> textsAt(rt::Form& form, float x, float y) {
    std::vector<std::pair<rt::Bytes, int>> found;
    for (const rt::DrawOp& op : form.canvas().log())
        if (op.kind == rt::DrawOp::Kind::Text && op.x == x && op.y == y) found.emplace_back(op.text, op.colour);
    return found;
}

int full(int colour) { return rt::colourIndex(colour, 4); }
int half(int colour) { return rt::colourIndex(colour, 0); }

TEST_F(Groups, EachSpotOpensTheEditorOfItsGroupOverTheHeldMainWindow) {
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        openEditor(g);
        EXPECT_EQ(rt::val(q.groups.EDITED_GROUP), g);
        EXPECT_TRUE(editor().topmost());
        EXPECT_FALSE(main().enabled());
        // 36 controls in tab order: CANCEL, RECORD, the 32 member boxes, the option, the target.
        std::vector<std::string> names;
        for (const auto& c : editor().controls()) names.push_back(c->name());
        ASSERT_EQ(names.size(), 36u);
        EXPECT_EQ(names[0], "BUTTON135");
        EXPECT_EQ(names[1], "BUTTON136");
        EXPECT_EQ(names[2], "CHECK1");
        EXPECT_EQ(names[33], "CHECK32");
        EXPECT_EQ(names[34], "CHECK47");
        EXPECT_EQ(names[35], "EDIT182");
        EXPECT_EQ(editorControl("BUTTON135").text(), "CANCEL");
        EXPECT_EQ(editorControl("BUTTON136").text(), "RECORD");
        EXPECT_EQ(editorControl("EDIT182").text(), "100");
        EXPECT_FALSE(editorControl("EDIT182").enabled());
        click(editorControl("BUTTON135"));
        EXPECT_FALSE(h.rt->alive(q.groups.FORM2));
        EXPECT_TRUE(main().enabled());
        EXPECT_TRUE(key().hasFocus());
        EXPECT_EQ(q.counting.KEYBOARD_MODE, 1);
    }
    EXPECT_FALSE(h.folder.exists("XR_SYSTEM/SOI_COU_1"));  // CANCEL stores nothing
}

TEST_F(Groups, EditorDrawsHeadingLabelsSentenceAndHint) {
    kisodata::groupName(q.program, 2) = rt::sj(u8" 好中球 ");
    kisodata::itemName(q.program, 3) = "ABCDEFGHIJ";
    kisodata::itemName(q.program, 4) = rt::sj(u8"好中球好中球");
    kisodata::itemName(q.program, 5) = rt::sj(u8"ABCDEFG好");  // byte 8 would be half a character
    kisodata::itemName(q.program, 6) = "  ";
    kisodata::itemName(q.program, 12) = "";
    h.folder.write("XR_SYSTEM/SUMOFITEM", fixture("sumofitem_mixed.bin"));
    openEditor(2);
    rt::Form& f = editor();
    const rt::Bytes heading = fixture("heading_group2.txt");
    EXPECT_EQ(textsAt(f, 31, 5), (std::vector<std::pair<rt::Bytes, int>>{{heading, full(7)}}));
    EXPECT_EQ(textsAt(f, 30, 4), (std::vector<std::pair<rt::Bytes, int>>{{heading, half(0)}}));
    const rt::Bytes sentence = fixture("sentence_group2.txt");
    EXPECT_EQ(textsAt(f, 50, 294), (std::vector<std::pair<rt::Bytes, int>>{{sentence, full(0)}}));
    EXPECT_EQ(textsAt(f, 51, 295), (std::vector<std::pair<rt::Bytes, int>>{{sentence, full(7)}}));
    EXPECT_EQ(textsAt(f, 25, 250), (std::vector<std::pair<rt::Bytes, int>>{{fixture("hint.txt"), full(0)}}));

    // Labels: item i at (49 + 119c, 61 + 49r); members (a flag of exactly 1) red, others black;
    // fallback names at the low intensity.
    const struct {
        int item;
        rt::Bytes text;
        int colour;
    } labels[] = {
        {1, "I1", full(0)},       {5, "ABCDEFG", full(2)},  // item 5 is a group-2 member
        {9, "I9", full(0)},                                 // flag "2": counted in the sums, yet not ticked
        {3, "ABCDEFGH", full(0)}, {4, rt::sj(u8"好中球好"), full(0)},
        {6, "ITEM_06", half(0)},  {12, "ITEM_12", half(0)},
        {32, "I32", full(0)},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.item);
        const float x = static_cast<float>(49 + 119 * ((l.item - 1) % 8));
        const float y = static_cast<float>(61 + 49 * ((l.item - 1) / 8));
        EXPECT_EQ(textsAt(f, x, y), (std::vector<std::pair<rt::Bytes, int>>{{l.text, l.colour}}));
        EXPECT_EQ(textsAt(f, x + 1, y + 1), (std::vector<std::pair<rt::Bytes, int>>{{l.text, full(7)}}));
        EXPECT_EQ(editorControl("CHECK" + std::to_string(l.item)).check(), l.item == 5 ? 1 : 0);
    }
    // Clicking a box redraws its label in the colour of its new state.
    f.canvas().clearLog();
    click(editorControl("CHECK6"));
    EXPECT_EQ(textsAt(f, 644, 61), (std::vector<std::pair<rt::Bytes, int>>{{"ITEM_06", half(2)}}));
    click(editorControl("CHECK6"));
    EXPECT_EQ(textsAt(f, 644, 61).back(), (std::pair<rt::Bytes, int>{"ITEM_06", half(0)}));
}

TEST_F(Groups, OptionSentenceFollowsTheBoxAndTheClickClearsTheBoldLook) {
    h.folder.write("XR_SYSTEM/SOI_COU_3", fixture("soi_cou_off.bin").replace(0, 1, "3"));
    q.groups.TARGET_EXCLUDED_GROUP = "3";
    q.groups.GROUP_NAME_BUTTON(3)->setFontBold(true);
    openEditor(3);
    rt::Form& f = editor();
    EXPECT_EQ(editorControl("CHECK47").check(), 1);
    EXPECT_EQ(textsAt(f, 50, 294).back().second, full(1));
    f.canvas().clearLog();
    click(editorControl("CHECK47"));
    EXPECT_EQ(textsAt(f, 50, 294).back().second, full(0));
    for (int g = 1; g <= 3; ++g) EXPECT_FALSE(q.groups.GROUP_NAME_BUTTON(g)->font().bold) << g;
    click(editorControl("CHECK47"));
    EXPECT_EQ(textsAt(f, 50, 294).back().second, full(1));
    // CANCEL keeps the excluded group, and its button shows it again.
    click(editorControl("BUTTON135"));
    EXPECT_EQ(q.groups.TARGET_EXCLUDED_GROUP, "3");
    EXPECT_TRUE(q.groups.GROUP_NAME_BUTTON(3)->font().bold);
    EXPECT_FALSE(q.groups.GROUP_NAME_BUTTON(1)->font().bold);
}

rt::Bytes flagRecord(const char* flag) { return fixture("soi_cou_off.bin").replace(0, 1, flag); }

TEST_F(Groups, RecordStoresTheOptionAndSettlesTheExcludedGroup) {
    const struct {
        const char* what;
        std::array<const char*, 3> before;  // each flag file's flag, nullptr: missing
        int edited;
        bool clickOption;                  // the option clicked once in the editor
        std::array<const char*, 3> after;  // nullptr: still missing
        const char* excluded;
        int bold;  // 0: none
    } cases[] = {
        {"tick group 1", {nullptr, nullptr, nullptr}, 1, true, {"1", "0", "0"}, "1", 1},
        {"tick group 2", {nullptr, nullptr, nullptr}, 2, true, {"0", "2", "0"}, "2", 2},
        {"take it from group 1", {"1", "0", "0"}, 3, true, {"0", "0", "3"}, "3", 3},
        {"untick the flagged group", {nullptr, "2", nullptr}, 2, true, {nullptr, "0", nullptr}, "0", 0},
        {"nothing flagged, unticked", {nullptr, nullptr, nullptr}, 1, false, {"0", nullptr, nullptr}, "0", 0},
        {"another group stays excluded", {"1", nullptr, nullptr}, 2, false, {"1", "0", nullptr}, "1", 1},
        {"unchanged, written again", {"0", "0", "3"}, 3, false, {"0", "0", "3"}, "3", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= 3; ++n) {
            const std::string path = "XR_SYSTEM/SOI_COU_" + std::to_string(n);
            std::filesystem::remove(h.folder.path() / path);
            if (c.before[n - 1]) h.folder.write(path, flagRecord(c.before[n - 1]));
            groups::readCountMessageFlag(q, n);
        }
        openEditor(c.edited);
        if (c.clickOption) click(editorControl("CHECK47"));
        click(editorControl("BUTTON136"));
        EXPECT_FALSE(h.rt->alive(q.groups.FORM2));
        for (int n = 1; n <= 3; ++n) {
            const std::string path = "XR_SYSTEM/SOI_COU_" + std::to_string(n);
            EXPECT_EQ(h.folder.exists(path), c.after[n - 1] != nullptr) << n;
            if (c.after[n - 1]) {
                EXPECT_EQ(h.folder.read(path), flagRecord(c.after[n - 1])) << n;
            }
            EXPECT_EQ(q.groups.GROUP_NAME_BUTTON(n)->font().bold, c.bold == n) << n;
        }
        EXPECT_EQ(q.groups.TARGET_EXCLUDED_GROUP, c.excluded);
        EXPECT_TRUE(h.svc.dialogs.boxes.empty());
    }
}

TEST_F(Groups, RecordRewritesTheMembersKeepingOtherGroupsAndTheTail) {
    h.folder.write("XR_SYSTEM/SUMOFITEM", fixture("sumofitem_mixed.bin"));
    openEditor(2);
    // Item 9's flag "2" shows unticked; recording the group stores "0" for it.
    EXPECT_EQ(editorControl("CHECK9").check(), 0);
    click(editorControl("CHECK1"));
    const rt::Bytes fieldBefore = groupText(2);
    click(editorControl("BUTTON136"));
    EXPECT_EQ(h.folder.read("XR_SYSTEM/SUMOFITEM"), fixture("sumofitem_mixed_after_group2.bin"));
    EXPECT_EQ(q.groups.GROUP_MEMBER(2, 1), "1");
    EXPECT_EQ(q.groups.GROUP_MEMBER(2, 9), "0");
    EXPECT_EQ(q.groups.GROUP_MEMBER(1, 3), "abc");
    EXPECT_EQ(groupText(2), fieldBefore);  // no refresh until the next count
    EXPECT_TRUE(key().hasFocus());

    // The first RECORD on an empty file: the other groups are three blanks each.
    h.folder.write("XR_SYSTEM/SUMOFITEM", "");
    openEditor(2);
    click(editorControl("CHECK1"));
    click(editorControl("CHECK5"));
    click(editorControl("BUTTON136"));
    EXPECT_EQ(h.folder.read("XR_SYSTEM/SUMOFITEM"), fixture("sumofitem_first_group2.bin"));
}

TEST_F(Groups, MembersThatCannotBeStoredKeepTheEditorOpen) {
    // "SUMOFITEM" is a folder: reported at the opening, and RECORD refuses to replace it.
    std::filesystem::remove(h.folder.path() / "XR_SYSTEM/SUMOFITEM");
    std::filesystem::create_directory(h.folder.path() / "XR_SYSTEM/SUMOFITEM");
    members(1, {4});
    openEditor(1);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR");
    click(editorControl("CHECK2"));
    click(editorControl("BUTTON136"));
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 2u);
    EXPECT_EQ(h.svc.dialogs.boxes[1].title, "ERROR");
    EXPECT_TRUE(h.rt->alive(q.groups.FORM2));
    EXPECT_EQ(editorControl("CHECK2").check(), 1);
    EXPECT_EQ(q.groups.GROUP_MEMBER(1, 2), "");  // as the opening left it: nothing read
    EXPECT_FALSE(main().enabled());
    click(editorControl("BUTTON135"));
    EXPECT_TRUE(main().enabled());
}

TEST_F(Groups, AFlagThatCannotBeStoredIsReportedAndNotInForce) {
    std::filesystem::remove(h.folder.path() / "XR_SYSTEM/SOI_COU_2");
    std::filesystem::create_directory(h.folder.path() / "XR_SYSTEM/SOI_COU_2");  // reads as missing
    openEditor(2);
    EXPECT_TRUE(h.svc.dialogs.boxes.empty());
    const rt::Bytes excludedBefore = q.groups.TARGET_EXCLUDED_GROUP;
    click(editorControl("CHECK47"));
    click(editorControl("BUTTON136"));
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR");
    EXPECT_EQ(q.groups.TARGET_EXCLUDED_GROUP, excludedBefore);
    EXPECT_FALSE(q.groups.GROUP_NAME_BUTTON(2)->font().bold);
    // The first write failed: nothing else of the RECORD was written, and the editor stays.
    EXPECT_FALSE(h.folder.exists("XR_SYSTEM/SOI_COU_1"));
    EXPECT_TRUE(h.rt->alive(q.groups.FORM2));
}

// A RECORD is all or nothing: when the members cannot be stored, the flag files it wrote go back
// to their bytes before it, the flags in memory follow them, and after CANCEL the excluded group
// and its members are the ones before.
TEST_F(Groups, AFailedRecordPutsBackTheFlagsItWrote) {
    const struct {
        const char* what;
        bool tick;
    } cases[] = {{"option ticked: three flag files", true}, {"option left: the group's own file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.folder.write("XR_SYSTEM/SOI_COU_1", flagRecord("1"));
        h.folder.write("XR_SYSTEM/SOI_COU_2", "");  // empty: holds nothing
        std::filesystem::remove(h.folder.path() / "XR_SYSTEM/SOI_COU_3");
        for (int n = 1; n <= 3; ++n) groups::readCountMessageFlag(q, n);
        q.groups.TARGET_EXCLUDED_GROUP = "1";
        members(1, {4});
        members(2, {6});
        const rt::Bytes membersBefore = h.folder.read("XR_SYSTEM/SUMOFITEM");
        h.svc.dialogs.boxes.clear();

        openEditor(2);
        if (c.tick) click(editorControl("CHECK47"));
        click(editorControl("CHECK5"));
        {
            rt::test::FileSizeLimit full(1000);  // a flag record (256 bytes) fits, the members (2000) do not
            click(editorControl("BUTTON136"));
        }
        ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);
        EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR");
        EXPECT_TRUE(h.rt->alive(q.groups.FORM2));
        EXPECT_EQ(h.folder.read("XR_SYSTEM/SOI_COU_1"), flagRecord("1"));
        EXPECT_EQ(h.folder.read("XR_SYSTEM/SOI_COU_2"), "");
        EXPECT_FALSE(h.folder.exists("XR_SYSTEM/SOI_COU_3"));
        EXPECT_EQ(h.folder.read("XR_SYSTEM/SUMOFITEM"), membersBefore);
        EXPECT_EQ(q.groups.COUNT_MESSAGE_FLAG(1), "1");
        EXPECT_EQ(q.groups.COUNT_MESSAGE_FLAG(2), "0");
        EXPECT_EQ(q.groups.COUNT_MESSAGE_FLAG(3), "0");
        EXPECT_EQ(q.groups.GROUP_MEMBER(2, 5), "0  ");

        click(editorControl("BUTTON135"));
        EXPECT_EQ(q.groups.TARGET_EXCLUDED_GROUP, "1");
        EXPECT_TRUE(q.groups.GROUP_NAME_BUTTON(1)->font().bold);
        EXPECT_FALSE(q.groups.GROUP_NAME_BUTTON(2)->font().bold);
        EXPECT_EQ(groups::firstFlaggedGroup(q), 1);
    }
}

}  // namespace

namespace {

// A settings folder that takes no writes (as a non-root user; root writes anyway): every store of
// RECORD is reported, nothing changes in memory, and the editor stays open.
TEST_F(Groups, ARecordIntoAReadOnlyFolderChangesNothing) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    openEditor(2);
    const rt::Bytes excludedBefore = q.groups.TARGET_EXCLUDED_GROUP;
    click(editorControl("CHECK47"));
    click(editorControl("CHECK1"));
    const std::filesystem::path settings = h.folder.path() / "XR_SYSTEM";
    std::filesystem::permissions(settings, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    click(editorControl("BUTTON136"));
    std::filesystem::permissions(settings, std::filesystem::perms::owner_all);
    ASSERT_EQ(h.svc.dialogs.boxes.size(), 1u);  // the first write fails, and nothing else is written
    EXPECT_EQ(h.svc.dialogs.boxes[0].title, "ERROR");
    EXPECT_EQ(q.groups.TARGET_EXCLUDED_GROUP, excludedBefore);
    EXPECT_EQ(q.groups.GROUP_MEMBER(2, 1), "0  ");
    EXPECT_TRUE(h.rt->alive(q.groups.FORM2));
}

}  // namespace
