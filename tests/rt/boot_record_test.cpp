// The record of the boots under which this installation ran its programs: each start adds its
// boot once, the latest boots are kept, and a record that cannot be read or written costs only the
// proof it gives (no error).
#include "rt/boot_record.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.hpp"

namespace fs = std::filesystem;

namespace {

using Boots = std::vector<rt::Bytes>;

TEST(BootRecord, EachStartAddsItsBootOnceAndGivesTheEarlierOnes) {
    testing_support::TempFolder folder;
    EXPECT_EQ(rt::keepBoot("BOOTS.DAT", "boot-1"), Boots{});
    EXPECT_EQ(rt::keepBoot("BOOTS.DAT", "boot-1"), Boots{"boot-1"}) << "a second start in one boot";
    EXPECT_EQ(rt::keepBoot("BOOTS.DAT", "boot-2"), Boots{"boot-1"});
    EXPECT_EQ(rt::keepBoot("BOOTS.DAT", ""), (Boots{"boot-1", "boot-2"})) << "a boot that cannot be told";
    EXPECT_EQ(folder.read("BOOTS.DAT"), "boot-1\nboot-2\n");
}

TEST(BootRecord, KeepsTheLatestBoots) {
    testing_support::TempFolder folder;
    for (size_t k = 0; k < rt::kKeptBoots + 6; ++k) rt::keepBoot("BOOTS.DAT", "boot-" + std::to_string(k));
    const Boots kept = rt::keepBoot("BOOTS.DAT", "boot-last");
    ASSERT_EQ(kept.size(), rt::kKeptBoots);
    EXPECT_EQ(kept.front(), "boot-6");
    EXPECT_EQ(kept.back(), "boot-" + std::to_string(rt::kKeptBoots + 5));
}

TEST(BootRecord, ARecordThatCannotBeHadCostsOnlyTheProof) {
    testing_support::TempFolder folder;
    fs::create_directories("folder-at-the-name");
    EXPECT_EQ(rt::keepBoot("folder-at-the-name", "boot-1"), Boots{});
    EXPECT_TRUE(fs::is_directory("folder-at-the-name"));
    EXPECT_EQ(rt::keepBoot("no-such-folder\\BOOTS.DAT", "boot-1"), Boots{});
    EXPECT_FALSE(fs::exists("no-such-folder"));
}

}  // namespace
