// The owner a journal names is read on the share by the other workstations: it names this
// installation by an id derived from its machine id, never by the machine id itself. A journal of
// the last release, whose owner holds the machine id, is still told as this installation's.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "results/journal/result_journal.hpp"
#include "results/result_store.hpp"
#include "results/screen_result.hpp"
#include "results_fixture.hpp"
#include "rt/identity.hpp"
#include "support/scripted.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;

// The journal a save stopped before its values record leaves (the disk full from then).
std::string journalOfAStoppedSave(Station& s) {
    s.store({"first"});
    s.typeExamination("Sato");
    testing_support::ScriptedDisk disk;
    disk.failFromNthWrite(4, ENOSPC);
    results::storeResult(s.q, results::currentResult(s.q), {});
    disk.failFromNthWrite(0, 0);
    return leftBy(s).journal.value_or("");
}

TEST(JournalOwner, NamesTheInstallationNotItsMachineId) {
    Station s;
    const std::string journal = journalOfAStoppedSave(s);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.find(s.r.h.svc.env.machineId), std::string::npos);
    const std::optional<results::JournalOwner> owner = results::journalOwner(journal);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->process.started, s.r.h.svc.env.thisProcess().started);
    // So with the system's own machine id, where there is one.
    std::string real;
    std::getline(std::ifstream("/etc/machine-id"), real);
    if (!real.empty()) {
        const std::optional<results::Journal> decoded = results::decodeJournal(journal);
        ASSERT_TRUE(decoded);
        const rt::Bytes stamped = results::encodeJournal(*decoded,
                                                         results::JournalOwner{rt::processMark(s.r.h.svc.env.host), 0});
        EXPECT_EQ(stamped.find(real), std::string::npos);
    }
}

// A save of this workstation under its boot before (as its own record holds), stopped before the
// restart by a release that wrote the machine id into the owner: taken back at once.
TEST(JournalOwner, AJournalOfTheLastReleaseMadeBeforeTheRestartIsTakenBackAtOnce) {
    Station s;
    const std::string journal = journalOfAStoppedSave(s);
    const std::optional<results::Journal> decoded = results::decodeJournal(journal);
    ASSERT_TRUE(decoded);
    // "<boot>/<ticks>/<table>/<installation>/<boot second>": the boot before, the machine id.
    const std::vector<rt::Bytes> parts = testing_support::startPartsOf(s.r.h.svc.env.thisProcess());
    ASSERT_EQ(parts.size(), 5u);
    ASSERT_FALSE(parts[4].empty());
    const long long booted = std::stoll(parts[4]);
    rt::ProcessMark before = s.r.h.svc.env.thisProcess();
    before.started = "the-boot-before/" + parts[1] + "/" + parts[2] + "/" + s.r.h.svc.env.machineId + "/" + parts[4];
    s.r.h.svc.env.boots = {"the-boot-before"};
    s.r.h.folder.write("Zornak_F/JOURNAL.QV",
                       results::encodeJournal(*decoded, results::JournalOwner{before, booted - 60}));
    s.r.h.svc.dialogs.boxes.clear();
    EXPECT_TRUE(results::takeBackUnfinishedChange(s.q));
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"SAVE UNDONE"});
    EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
}

}  // namespace
