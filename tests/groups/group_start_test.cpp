// What start-up loads for the groups: the members from "SUMOFITEM", the count-message flags from
// "SOI_COU_1".."SOI_COU_3" with the excluded group, and the display mode from "SUMOI_HYOU".
#include <array>
#include <filesystem>

#include "fixture_bytes.hpp"
#include "shell/running_fixture.hpp"

namespace {

using groups_test::fixture;
using testing_support::Harness;
using testing_support::RunningProgram;

// Each case writes up to three flag files, starts the program and checks which group is excluded
// and whose name button is bold. The cases show that the lowest flagged file wins ("1" and "3"
// give 1), and that any positive value in file n flags group n ("7" in file 3 gives 3). A fraction
// also flags its group. Negatives, text and empty files flag nothing, and so does a "1" after
// twenty blanks.
TEST(GroupStart, TheLowestFlaggedGroupIsExcluded) {
    const struct {
        const char* what;
        std::array<const char*, 3> files;  // each flag file's whole content; nullptr: missing,
                                           // "<dir>": a folder of that name
        const char* excluded;
        int bold;
    } cases[] = {
        {"none", {nullptr, nullptr, nullptr}, "", 0},
        {"group 2", {"0", "2", "0"}, "2", 2},
        {"1 and 3: 1 wins", {"1", nullptr, "3"}, "1", 1},
        {"7 in file 3 is group 3", {"0", "0", "7"}, "3", 3},
        {"blanks before the digit", {nullptr, "   2", nullptr}, "2", 2},
        {"a fraction counts", {"0.5", nullptr, nullptr}, "1", 1},
        {"negative, text, empty", {"-1", "abc", ""}, "", 0},
        {"a folder is missing", {"<dir>", "<dir>", "3"}, "3", 3},
        {"only 20 bytes count", {"                    1", nullptr, nullptr}, "", 0},
    };
    // Each case runs a new program, so one case's flags cannot carry into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunningProgram r([&](Harness& h) {
            for (int n = 1; n <= 3; ++n) {
                const std::string path = "XR_SYSTEM/SOI_COU_" + std::to_string(n);
                if (!c.files[n - 1]) continue;
                // A folder stands where a flag file should be; the "a folder is missing" case
                // expects start-up to treat it as absent.
                if (std::string(c.files[n - 1]) == "<dir>") {
                    std::filesystem::create_directories(h.folder.path() / path);
                    continue;
                }
                std::string record = c.files[n - 1];
                // Non-empty content is padded with blanks to the 256-byte flag record. Empty
                // content is left as it is, so the "" case tests an empty file rather than a blank
                // record.
                if (!record.empty()) record.resize(256, ' ');
                h.folder.write(path, record);
            }
        });
        ASSERT_TRUE(r.started);
        // None of these contents, not even text, negatives or folders, raises a box at start-up.
        EXPECT_TRUE(r.startBoxes.empty());
        EXPECT_EQ(r.h.q->groups.TARGET_EXCLUDED_GROUP, c.excluded);
        for (int g = 1; g <= 3; ++g) EXPECT_EQ(r.h.q->groups.GROUP_NAME_BUTTON(g)->font().bold, c.bold == g) << g;
        for (int n = 1; n <= 3; ++n) {  // nothing created, nothing changed
            const std::string path = "XR_SYSTEM/SOI_COU_" + std::to_string(n);
            if (!c.files[n - 1]) {
                EXPECT_FALSE(r.h.folder.exists(path)) << n;
            }
        }
    }
}

// The members keep their raw three-byte fields, trailing blanks included, so "1  " and "   " are
// compared exactly as stored.
TEST(GroupStart, MembersAreLoadedAsStored) {
    const std::string stored = fixture("sumofitem_mixed.bin");
    RunningProgram r([&](Harness& h) { h.folder.write("XR_SYSTEM/SUMOFITEM", stored); });
    ASSERT_TRUE(r.started);
    const GroupsState& g = r.h.q->groups;
    EXPECT_EQ(g.GROUP_MEMBER(1, 1), "1  ");
    EXPECT_EQ(g.GROUP_MEMBER(1, 2), "2  ");
    EXPECT_EQ(g.GROUP_MEMBER(1, 3), "abc");
    EXPECT_EQ(g.GROUP_MEMBER(2, 5), "1  ");
    EXPECT_EQ(g.GROUP_MEMBER(3, 7), "   ");
    EXPECT_EQ(g.GROUP_MEMBER(3, 32), "0.5");
    // Start-up only reads the file; its bytes match the stored fixture afterwards.
    EXPECT_EQ(r.h.folder.read("XR_SYSTEM/SUMOFITEM"), stored);
}

TEST(GroupStart, MissingEmptyOrUnreadableMembers) {
    // Without a template the reader leaves an empty file behind; the template is then never
    // copied over it.
    RunningProgram missing([](Harness& h) { std::filesystem::remove(h.folder.path() / "DUM_SUMOFITEM"); });
    ASSERT_TRUE(missing.started);
    EXPECT_TRUE(missing.h.folder.exists("XR_SYSTEM/SUMOFITEM"));
    EXPECT_EQ(missing.h.folder.read("XR_SYSTEM/SUMOFITEM"), "");
    EXPECT_EQ(missing.h.q->groups.GROUP_MEMBER(1, 1), "");

    // Twelve bytes is far shorter than a full members record, so this file counts as damaged.
    RunningProgram shortFile([](Harness& h) { h.folder.write("XR_SYSTEM/SUMOFITEM", "         1  "); });
    ASSERT_TRUE(shortFile.started);
    ASSERT_EQ(shortFile.startBoxes.size(), 1u);  // a damaged record is reported, never rewritten
    EXPECT_EQ(shortFile.startBoxes[0].title, "ERROR");
    // The flag is false and the member is empty: the short record was rejected whole, not read in
    // part.
    EXPECT_FALSE(shortFile.h.q->groups.GROUP_MEMBER_LOADED);
    EXPECT_EQ(shortFile.h.q->groups.GROUP_MEMBER(1, 1), "");
    EXPECT_EQ(shortFile.h.folder.read("XR_SYSTEM/SUMOFITEM"), "         1  ");
}

// A missing or empty file gives percentages ("1", CHECK45 ticked). Of the stored values, only "1
// " gives percentages; "0  ", blanks and "2  " all give counts.
TEST(GroupStart, DisplayModeFromItsFile) {
    const struct {
        const char* content;  // nullptr: missing
        const char* mode;
        int check45;
    } cases[] = {
        {nullptr, "1", 1}, {"", "1", 1}, {"0  ", "0", 0}, {"1  ", "1", 1}, {"   ", "0", 0}, {"2  ", "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "missing");
        RunningProgram r([&](Harness& h) {
            if (!c.content) return;
            std::string record = c.content;
            // Unlike the flag files, this record is padded with NUL bytes, and an empty content
            // stays an empty file.
            if (!record.empty()) record.resize(256, '\0');
            h.folder.write("XR_SYSTEM/SUMOI_HYOU", record);
        });
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.h.q->groups.GROUP_DISPLAY_MODE, c.mode);
        EXPECT_EQ(r.h.q->groups.CHECK45->check(), c.check45);
        EXPECT_EQ(r.h.q->groups.CHECK46->check(), 1 - c.check45);
        // A missing file stays missing, even though mode "1" is then in force.
        EXPECT_EQ(r.h.folder.exists("XR_SYSTEM/SUMOI_HYOU"), c.content != nullptr);
    }
}

}  // namespace
