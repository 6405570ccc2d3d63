// The record of the boots under which this installation ran its programs: each start adds its
// boot once, the latest boots are kept, and a record that cannot be read or written costs only the
// proof it gives (no error).
#include "rt/boot_record.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rt/identity.hpp"
#include "rt/paths.hpp"
#include "support/child_process.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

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

// The root below which the users keep their folders (/var/tmp, or the one the installation names
// instead) is held to what /var/tmp is: a folder itself, not a link; the superuser's or the user's
// own; and where others may write to it, one in which no one takes away or renames what is not
// theirs (the sticky bit). Any other is refused as a folder of the user's that cannot be trusted
// is: no record, nothing made in it.
TEST(BootRecord, ARootOthersMayChangeIsRefusedAsAFolderOfTheUsersWouldBe) {
    testing_support::TempFolder folder;
    const std::string prefix = "quorvex-boots-";
    const auto rootOf = [](mode_t mode) {
        return [mode](const fs::path& at) {
            fs::create_directory(at);
            ASSERT_EQ(::chmod(at.c_str(), mode), 0);
        };
    };
    const struct {
        const char* root;
        std::function<void(const fs::path&)> layOut;
        bool kept;
        // Given to this owner, the root is tried by the user 65534 (which needs the superuser);
        // none: by the test's user.
        std::optional<uid_t> owner = std::nullopt;
    } cases[] = {
        {"the user's own", rootOf(0755), true},
        {"shared as /var/tmp is: open to all, the sticky bit set", rootOf(01777), true},
        {"shared with its group, the sticky bit set", rootOf(01770), true},
        {"a link to a folder of the user's",
         [](const fs::path& at) {
             fs::create_directory(at.string() + "-target");
             fs::create_directory_symlink(at.filename().string() + "-target", at);
         },
         false},
        {"open to all without the sticky bit", rootOf(0777), false},
        {"open to its group without the sticky bit", rootOf(0770), false},
        {"the superuser's, shared as /var/tmp is", rootOf(01777), true, 0},
        {"another user's, shared as /var/tmp is", rootOf(01777), false, 65533},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        const fs::path root = fs::absolute("root-" + std::to_string(++k));
        c.layOut(root);
        if (!c.owner) {
            const rt::Bytes record = rt::bootRecordBelow(root.string());
            EXPECT_EQ(record != "", c.kept);
            EXPECT_EQ(fs::exists(root / (prefix + std::to_string(::geteuid()))), c.kept) << "made only when kept";
            continue;
        }
        if (::geteuid() != 0) continue;  // another owner needs the superuser
        ASSERT_EQ(::chown(root.c_str(), *c.owner, *c.owner), 0);
        // The user 65534 finds its own root below the test's folder.
        fs::permissions(".", fs::perms(0755));
        testing_support::ForkedChild child(fork());
        ASSERT_GE(child.pid(), 0);
        if (child.inChild()) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
            const bool kept = rt::bootRecordBelow(root.string()) != "";
            const bool made = fs::exists(root / (prefix + "65534"));
            ::_exit(kept == c.kept && made == c.kept ? 0 : 1);
        }
        EXPECT_EQ(child.exitCode(), 0);
    }
}

// The record is read and written only in the folder that was checked, held open from the check
// on: another folder put in its place meanwhile (a link to one of an attacker's choosing, who may
// write to the root) is neither read as the record nor written into, and a link at the record's
// own name is never followed (the record then costs only the proof; the link is left as it is).
TEST(BootRecord, ARecordIsNeverReadOrWrittenOutsideItsCheckedFolder) {
    testing_support::TempFolder folder;
    const std::string own = "quorvex-boots-" + std::to_string(::geteuid());
    // The folder of the record, put away by the attacker, a link to its own in its place.
    const auto swap = [&own](const fs::path& root) {
        fs::rename(root / own, root / "put-away");
        fs::create_directory_symlink(fs::absolute(root / "attacker"), root / own);
    };
    const struct {
        const char* when;
        bool swapped;        // the folder swapped; else the record's name a link to the attacker's record
        const char* atOpen;  // the open before which it is swapped; none: before keepBoot
        Boots given;
        const char* heldRecord;  // what the record holds in its own folder afterwards; none: the link
    } cases[] = {
        {"the folder swapped after its place was given", true, nullptr, {}, "boot-1\n"},
        {"the folder swapped before the record is read", true, "BOOTS.DAT", {"boot-1"}, "boot-1\nboot-2\n"},
        {"the folder swapped before the new record is written beside it",
         true,
         "BOOTS.DAT.qvtmp",
         {"boot-1"},
         "boot-1\nboot-2\n"},
        {"the record's name a link to the attacker's record", false, nullptr, {}, nullptr},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        const fs::path root = "disk-" + std::to_string(++k);
        fs::create_directory(root);
        fs::create_directory(root / "attacker");
        std::ofstream(root / "attacker" / "BOOTS.DAT") << "boot-attacker\n";
        const rt::Bytes record = rt::bootRecordBelow(root.string());
        ASSERT_NE(record, "");
        ASSERT_EQ(rt::keepBoot(record, "boot-1"), Boots{});
        if (!c.swapped) {
            fs::remove(root / own / "BOOTS.DAT");
            fs::create_symlink(fs::absolute(root / "attacker" / "BOOTS.DAT"), root / own / "BOOTS.DAT");
        }
        testing_support::ScriptedDisk disk;
        if (c.atOpen != nullptr) disk.beforeOpenOf(c.atOpen, [&] { swap(root); });
        else if (c.swapped) swap(root);
        const fs::path held = c.swapped ? root / "put-away" : root / own;

        EXPECT_EQ(rt::keepBoot(record, "boot-2"), c.given);
        std::vector<fs::path> attackers;
        for (const auto& entry : fs::directory_iterator(root / "attacker")) attackers.push_back(entry.path());
        EXPECT_EQ(attackers, std::vector<fs::path>{root / "attacker" / "BOOTS.DAT"}) << "nothing made there";
        EXPECT_EQ(folder.read((root / "attacker" / "BOOTS.DAT").string()), "boot-attacker\n");
        if (c.heldRecord == nullptr) {
            EXPECT_TRUE(fs::is_symlink(held / "BOOTS.DAT")) << "left as it is";
            continue;
        }
        EXPECT_EQ(folder.read((held / "BOOTS.DAT").string()), c.heldRecord);
    }
}

}  // namespace
