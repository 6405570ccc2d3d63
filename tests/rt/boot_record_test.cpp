// The record of the boots under which this installation ran its programs: each start adds its
// boot once, the latest boots are kept, and a record that cannot be read or written costs only the
// proof it gives (no error).
#include "rt/boot_record.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "rt/identity.hpp"
#include "rt/paths.hpp"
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

// Each user of a workstation keeps its record below a folder of the workstation's own disk (the
// home may be shared over the network or cloned with the disk), in a folder of its own that no one
// else may change. One it cannot trust costs only the proof, and is left as it is.
TEST(BootRecord, EachUserKeepsItsRecordInAFolderOfItsOwnOnTheWorkstationsDisk) {
    testing_support::TempFolder folder;
    const std::string own = "quorvex-boots-" + std::to_string(::geteuid());
    const auto ownFolder = [](const fs::path& at) {
        fs::create_directory(at);
        fs::permissions(at, fs::perms(0700));
    };
    const struct {
        const char* place;
        std::function<void(const fs::path&)> layOut;
        bool kept;
        bool needsRoot = false;  // to give a folder to another user
    } cases[] = {
        {"none yet: made", [](const fs::path&) {}, true},
        {"its own", ownFolder, true},
        {"one others may write to",
         [&](const fs::path& at) {
             ownFolder(at);
             fs::permissions(at, fs::perms(0777));
         },
         false},
        {"one its group may write to",
         [&](const fs::path& at) {
             ownFolder(at);
             fs::permissions(at, fs::perms(0770));
         },
         false},
        {"a link to a folder of its own",
         [&](const fs::path& at) {
             ownFolder(at.string() + "-target");
             fs::create_directory_symlink(at.filename().string() + "-target", at);
         },
         false},
        {"a file at its name", [](const fs::path& at) { std::ofstream(at) << "boot-1\n"; }, false},
        {"another user's",
         [&](const fs::path& at) {
             ownFolder(at);
             ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);
         },
         false, true},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        if (c.needsRoot && ::geteuid() != 0) continue;
        const fs::path root = "disk-" + std::to_string(++k);
        fs::create_directory(root);
        c.layOut(root / own);
        const fs::file_status before = fs::symlink_status(root / own);
        const rt::Bytes record = rt::bootRecordBelow(root.string());
        if (!c.kept) {
            EXPECT_EQ(record, "");
            EXPECT_EQ(fs::symlink_status(root / own).type(), before.type());
            EXPECT_EQ(fs::symlink_status(root / own).permissions(), before.permissions());
            EXPECT_FALSE(fs::exists(root / own / "BOOTS.DAT"));
            continue;
        }
        EXPECT_EQ(record, rt::programName((fs::absolute(root) / own / "BOOTS.DAT").string()));
        EXPECT_EQ(fs::status(root / own).permissions(), fs::perms(0700));
        EXPECT_EQ(rt::keepBoot(record, "boot-1"), Boots{});
        EXPECT_EQ(rt::keepBoot(rt::bootRecordBelow(root.string()), "boot-2"), Boots{"boot-1"});
    }
    EXPECT_EQ(rt::bootRecordBelow("no-such-disk"), "");
    EXPECT_FALSE(fs::exists("no-such-disk")) << "the workstation's folder is never made";

    // Zivedo works in Quorvex's world and keeps the same record; another program one of its own.
    fs::create_directory("shared");
    // A copy, not a reference: the identity is set to others below and then put back from it.
    const rt::Identity quorvex = rt::identity();  // NOLINT(performance-unnecessary-copy-initialization)
    rt::Identity zivedo = quorvex;
    zivedo.programName = "Zivedo";
    rt::setIdentity(zivedo);
    const rt::Bytes zivedos = rt::bootRecordBelow("shared");
    rt::setIdentity({"Other", "OTHER", ".other", "", ""});
    const rt::Bytes others = rt::bootRecordBelow("shared");
    rt::setIdentity(quorvex);
    EXPECT_EQ(zivedos, rt::bootRecordBelow("shared"));
    EXPECT_EQ(others,
              rt::programName(fs::absolute("shared/other-boots-" + std::to_string(::geteuid()) + "/BOOTS.DAT")));
}

}  // namespace
