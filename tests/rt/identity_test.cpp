// The run-time serves the program whose identity main gives it: the pictures come from that
// program's resources, and a program without pictures finds none.
#include "rt/identity.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "rt/boot_record.hpp"
#include "rt/canvas.hpp"
#include "support/fixture.hpp"
#include "support/scripted.hpp"

namespace {

// Gives the run-time another identity for one test and the suites' own back afterwards.
struct OtherIdentity {
    explicit OtherIdentity(rt::Identity other) : saved(rt::identity()) { rt::setIdentity(std::move(other)); }
    ~OtherIdentity() { rt::setIdentity(saved); }
    rt::Identity saved;
};

TEST(Identity, PicturesComeFromTheProgramsOwnResources) {
    rt::Picture panel;
    ASSERT_TRUE(panel.loadResource("PNEL5")) << "Quorvex's artwork is linked into the suite";
    EXPECT_GT(panel.width(), 0);
    EXPECT_FALSE(rt::Picture().loadResource("nosuchpicture"));
    {
        OtherIdentity zivedo({"Zivedo", "QUORVEX", ".local/share/quorvex-system", "", "readme.txt"});
        EXPECT_FALSE(rt::Picture().loadResource("pnel5")) << "a program without pictures has none";
    }
    {
        OtherIdentity other({"Other", "OTHER", ".other", ":/other", ""});
        EXPECT_FALSE(rt::Picture().loadResource("pnel5")) << "nor does another program see Quorvex's";
    }
    EXPECT_TRUE(rt::Picture().loadResource("pnel5"));
}

// The system's machine id, where it has one.
rt::Bytes systemMachineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    return id;
}

// A process mark is read on a share by other workstations: it names the installation by an id
// derived from the machine id, which it never holds (nor any part of it a reader could match).
// The same machine id always gives the same installation id, another one another.
TEST(ProcessMark, NamesTheInstallationWithoutItsMachineId) {
    // A failure says which id, never the marks (which would carry a machine id into the log).
    const rt::Bytes known = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* id;
        rt::Bytes machineId;
        rt::ProcessMark mark;
    };
    std::vector<Case> cases = {{"a machine id given", known, rt::processMark("LABPC", known)}};
    if (const rt::Bytes real = systemMachineId(); !real.empty())
        cases.push_back({"the system's machine id", real, rt::processMark("LABPC")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(c.mark.started.find(c.machineId) == rt::Bytes::npos);
        EXPECT_TRUE(c.mark.started.find(c.machineId.substr(0, 8)) == rt::Bytes::npos);
        const std::vector<rt::Bytes> parts = testing_support::startPartsOf(c.mark);
        ASSERT_EQ(parts.size(), 5u);
        EXPECT_TRUE(parts[3] == rt::installationId(c.machineId));
        EXPECT_EQ(parts[3].size(), 32u);
        EXPECT_EQ(parts[3].find_first_not_of("0123456789abcdef"), rt::Bytes::npos);
    }
    EXPECT_EQ(rt::installationId(known), rt::installationId(known));
    // Every installation keeps the id its marks already carry on the shares.
    EXPECT_EQ(rt::installationId(known), "0b43289680428de6591b10096cc2e27e");
    EXPECT_NE(rt::installationId(known), rt::installationId("0123456789abcdef0123456789abcdee"));
    EXPECT_EQ(rt::installationId(""), "");
    EXPECT_EQ(testing_support::startPartsOf(rt::processMark("LABPC", ""))[3], "");
}

// What `self` (host LABPC, booted at kBooted) makes of marks of other boots.
constexpr long long kBooted = 1'797'000'000;
const rt::Bytes kMachine = "0123456789abcdef0123456789abcdef";

rt::ProcessMark markOf(const rt::Bytes& host, const rt::Bytes& boot, const rt::Bytes& installation, long long booted) {
    return {host, 4242, boot + "/1234/pid:[4026531836]/" + installation + "/" + std::to_string(booted)};
}

// A mark, when its maker's work began by its calendar clock, and where `self` must place it.
struct PlaceCase {
    const char* maker;
    rt::ProcessMark mark;
    long long madeAt;
    rt::ProcessPlace place;
};

void expectPlaces(std::span<const PlaceCase> cases, const rt::ProcessMark& self,
                  const std::vector<rt::Bytes>& earlierBoots) {
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.maker);
        EXPECT_EQ(rt::processPlace(c.mark, c.madeAt, self, earlierBoots), c.place);
    }
}

// Two workstations of one host name (a cloned installation, or one whose installation is
// unknown), booted 30 s apart, the one that looks with its clock 120 s ahead of the other's: a
// save the other began 90 s before this one's boot by this one's clock is still under way. Its
// boot is none this installation ran under: it is another workstation, whatever its machine id.
TEST(ProcessPlace, ASameNamedWorkstationBootedApartIsNeverThisOneBeforeItsRestart) {
    const std::vector<rt::Bytes> earlierBoots = {"boot-last-week", "boot-yesterday"};
    const struct {
        const char* machines;
        rt::Bytes saver, self;
    } cases[] = {
        {"the machine id equal", rt::installationId(kMachine), rt::installationId(kMachine)},
        {"the saver's machine id empty", "", rt::installationId(kMachine)},
        {"this one's machine id empty", rt::installationId(kMachine), ""},
        {"both machine ids empty", "", ""},
        {"the machine ids different", rt::installationId("fedcba9876543210fedcba9876543210"),
         rt::installationId(kMachine)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machines);
        const rt::ProcessMark saver = markOf("LABPC", "boot-saver", c.saver, kBooted - 30);
        const rt::ProcessMark self = markOf("LABPC", "boot-clone", c.self, kBooted);
        const long long madeAt = kBooted + 30 - 120;  // this one's now, by the saver's clock
        EXPECT_EQ(rt::processPlace(saver, madeAt, self, earlierBoots), rt::ProcessPlace::Elsewhere);
    }
}

// A disk cloned while it ran: the clone has the host name and the machine id of the workstation
// it was made from, and may share its home (a home on the network). Each keeps its record of boots
// on its own disk, outside the home: the other's running boot is none the clone ran under, so a
// save the other began 90 s before the clone's boot by the clone's clock (the clone booted a
// minute ago, its clock 2 minutes ahead) is still under way. The clone's own past is its past.
TEST(ProcessPlace, ACloneOfARunningWorkstationFindsNoPastOfItsOwnInTheOthersBoot) {
    testing_support::TempFolder folder;
    for (const char* disk : {"saver-disk", "clone-disk"}) std::filesystem::create_directory(disk);
    const rt::Bytes saverRecord = rt::bootRecordBelow("saver-disk"), cloneRecord = rt::bootRecordBelow("clone-disk");
    ASSERT_NE(saverRecord, "");
    ASSERT_NE(cloneRecord, "");
    rt::keepBoot(cloneRecord, "boot-clone-before");
    rt::keepBoot(saverRecord, "boot-saver");
    const std::vector<rt::Bytes> earlierBoots = rt::keepBoot(cloneRecord, "boot-clone");
    const rt::Bytes ours = rt::installationId(kMachine);
    const rt::ProcessMark self = markOf("LABPC", "boot-clone", ours, kBooted);
    const PlaceCase cases[] = {
        {"the workstation it was cloned from, saving", markOf("LABPC", "boot-saver", ours, kBooted - 60),
         kBooted + 60 - 120 - 30, rt::ProcessPlace::Elsewhere},
        {"the clone itself before its restart", markOf("LABPC", "boot-clone-before", ours, kBooted - 3600),
         kBooted - 60, rt::ProcessPlace::BeforeRestart},
    };
    expectPlaces(cases, self, earlierBoots);
}

// This workstation before its restart needs proof: the same host name, both installations known
// and the same (a mark of the last release holds the machine id itself), a boot this installation
// ran under by its own record, and work begun before this system started. A mark of this boot is
// judged by its process table.
TEST(ProcessPlace, OnlyAProvenPastOfThisInstallationIsBeforeItsRestart) {
    const rt::Bytes ours = rt::installationId(kMachine);
    const rt::ProcessMark self = markOf("LABPC", "boot-now", ours, kBooted);
    const std::vector<rt::Bytes> earlierBoots = {"boot-last-week", "boot-before"};
    const PlaceCase cases[] = {
        {"its own boot before", markOf("LABPC", "boot-before", ours, kBooted - 3600), kBooted - 60,
         rt::ProcessPlace::BeforeRestart},
        {"its own boot before, a mark of the last release holding the machine id",
         markOf("LABPC", "boot-before", kMachine, kBooted - 3600), kBooted - 60, rt::ProcessPlace::BeforeRestart},
        {"its own boot before, the installation unknown", markOf("LABPC", "boot-before", "", kBooted - 3600),
         kBooted - 60, rt::ProcessPlace::Elsewhere},
        {"its own boot before, another installation",
         markOf("LABPC", "boot-before", rt::installationId("fedcba9876543210fedcba9876543210"), kBooted - 3600),
         kBooted - 60, rt::ProcessPlace::Elsewhere},
        {"its own boot before, made after this system started", markOf("LABPC", "boot-before", ours, kBooted - 3600),
         kBooted + 5, rt::ProcessPlace::Elsewhere},
        {"its own boot before, another host name", markOf("OTHERPC", "boot-before", ours, kBooted - 3600), kBooted - 60,
         rt::ProcessPlace::Elsewhere},
        {"a boot not in the record", markOf("LABPC", "boot-unknown", ours, kBooted - 3600), kBooted - 60,
         rt::ProcessPlace::Elsewhere},
        {"an empty boot",
         {"LABPC", 4242, "/1234/pid:[4026531836]/" + ours + "/1"},
         kBooted - 60,
         rt::ProcessPlace::Elsewhere},
        {"this boot and process table", markOf("LABPC", "boot-now", ours, kBooted), kBooted + 5,
         rt::ProcessPlace::ThisSystem},
        {"this boot, the older layout", {"LABPC", 4242, "boot-now/1234"}, kBooted + 5, rt::ProcessPlace::ThisSystem},
        {"this boot, a process table of its own",
         {"LABPC", 4242, "boot-now/1234/pid:[1]/" + ours + "/1"},
         kBooted + 5,
         rt::ProcessPlace::Elsewhere},
    };
    expectPlaces(cases, self, earlierBoots);
    // Without a machine id of its own this workstation proves no past at all.
    const rt::ProcessMark unknownSelf = markOf("LABPC", "boot-now", "", kBooted);
    EXPECT_EQ(
        rt::processPlace(markOf("LABPC", "boot-before", "", kBooted - 3600), kBooted - 60, unknownSelf, earlierBoots),
        rt::ProcessPlace::Elsewhere);
}

}  // namespace
