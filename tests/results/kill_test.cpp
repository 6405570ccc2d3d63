// A save, an overwrite and a delete killed at each of their writes, or with a write cut short at a
// page boundary as a power cut leaves it: the next start holds the old or the new examination,
// byte for byte, and the next save puts the examination at one record number in all three files.
// And a disk that stays full: the journal left behind is taken back at the next start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "results/journal/result_journal.hpp"
#include "results/result_list.hpp"
#include "changes_fixture.hpp"
#include "results/result_store.hpp"
#include "results/screen_result.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

// Kills at the write `step` of the change `make`; with `cut` above 0, only the bytes of that
// write up to its cut-th page boundary reach the file first. Exit code 3: that write has no such
// boundary; 9: killed.
int runKilled(Station& s, const std::function<void(Station&)>& make, int step, int cut = 0) {
    const pid_t child = fork();
    if (child == 0) {
        testing_support::ScriptedDisk disk;
        int writes = 0;
        disk.watchWrites([&](off_t offset, size_t length) {
            if (++writes != step) return;
            constexpr off_t kPage = 4096;
            const off_t boundary = (offset / kPage + cut) * kPage;
            if (cut > 0 && boundary >= offset + static_cast<off_t>(length)) ::_exit(3);
            const size_t keep = cut > 0 ? static_cast<size_t>(boundary - offset) : 0;
            disk.beforeNthWrite(
                1, [] { ::kill(::getpid(), SIGKILL); }, keep);
        });
        make(s);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL ? 9 : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The save of the examination on screen killed at its write `step`: what it left in the result
// folder, copied aside for a fresh start.
fs::path leftByKilledSave(Station& s, int step) {
    EXPECT_EQ(runKilled(s, saveExamination, step), 9);
    const fs::path kept = fs::temp_directory_path() / ("quorvex-killed-" + std::to_string(::getpid()));
    fs::remove_all(kept);
    fs::copy("Zornak_F", kept);
    return kept;
}

TEST(KilledSave, TheNextStartListsAndTheNextSaveRealigns) {
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE("killed at write " + std::to_string(step));
        fs::path kept;
        {
            Station s;
            s.store({"first", "second"});
            s.typeExamination("killed");
            kept = leftByKilledSave(s, step);
        }
        // A fresh start over what the killed save left.
        Station s;
        fs::remove_all("Zornak_F");
        fs::copy(kept, "Zornak_F");
        fs::remove_all(kept);
        s.q.results.DISPLAY_COUNT = "100";
        const long stored = s.records("DATA_A.QV");
        EXPECT_EQ(static_cast<long>(results::resultListLines(s.q).size()), stored);
        s.typeExamination("next");
        s.click("BUTTON169", {AnsYes});
        const size_t size = s.file("DATA_A.QV").size();
        EXPECT_EQ(size, static_cast<size_t>(stored + 1) * 2000);
        for (const char* f : kFiles) EXPECT_EQ(s.file(f).size(), size) << f;
        EXPECT_EQ(s.storedName(stored + 1), "next");
        EXPECT_EQ(s.record("DATA_C.QV", stored + 1).substr(120, 8), " comment");
    }
}

// Two results stored and a third examination ("Sato") typed but not saved: the files as they are.
Left satoTypedOverTwoStored(Station& s) {
    s.store({"first", "second"});
    s.typeExamination("Sato");
    return leftBy(s);
}

void layDown(testing_support::Harness& h, const Left& left) {
    for (size_t f = 0; f < 3; ++f) h.folder.write(std::string("Zornak_F/") + kFiles[f], left.files[f]);
    fs::remove("Zornak_F/JOURNAL.QV");
    if (left.journal) h.folder.write("Zornak_F/JOURNAL.QV", *left.journal);
}

TEST(KilledChange, EveryKillAndCutWriteLeavesTheOldOrTheNewExaminationAtTheNextStart) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        Station s;
        prepareChange(s, change, "killed");
        const Left old = leftBy(s);
        std::optional<Left> changed;
        std::vector<std::pair<std::string, Left>> killed;
        for (int step = 1; !changed && step < 20; ++step) {
            for (int cut = 0; cut < 4; ++cut) {
                const int outcome = runKilled(s, change.make, step, cut);
                const Left left = leftBy(s);
                layDown(s.r.h, old);
                ASSERT_NE(outcome, -1);
                if (outcome == 3) break;
                if (outcome == 0) {
                    changed = left;
                    break;
                }
                killed.emplace_back("write " + std::to_string(step) + " cut at page " + std::to_string(cut), left);
            }
        }
        ASSERT_TRUE(changed);
        EXPECT_FALSE(changed->journal);
        EXPECT_FALSE(changed->files == old.files);
        EXPECT_GE(killed.size(), 3u);
        for (const auto& entry : killed) {
            // A named reference, not a structured binding: clang before 16 cannot capture one.
            const Left& left = entry.second;
            SCOPED_TRACE(entry.first);
            Station next([&](testing_support::Harness& h) { layDown(h, left); });
            const Left after = leftBy(next);
            EXPECT_TRUE(after == old || after == *changed);
            EXPECT_FALSE(after.journal);
            // A whole journal means a change that was under way: taking it back is told, once.
            const bool takenBack = left.journal && results::decodeJournal(*left.journal);
            size_t told = 0;
            for (const testing_support::ShownBox& box : next.r.startBoxes) told += box.title == "SAVE UNDONE";
            EXPECT_EQ(told, takenBack ? 1u : 0u);
            next.q.results.DISPLAY_COUNT = "100";
            const std::vector<rt::Bytes> lines = results::resultListLines(next.q);
            long listed = 0;
            for (long k = 1; k <= next.records("DATA_A.QV"); ++k) listed += !results::isDeleted(next.storedName(k));
            EXPECT_EQ(static_cast<long>(lines.size()), listed);
        }
    }
}

// The disk full from one write of the save on (every later write and cut fails too): nothing can
// be put back in that run, so the journal stays, and the next start takes the save back and names
// the examination.
TEST(KilledChange, ADiskThatStaysFullIsTakenBackAtTheNextStart) {
    testing_support::ScriptedDisk disk;
    // The first failing write (1 the journal, then images, comments, values) and whether the
    // journal stays: a new record whose first write failed left nothing to take back, while an
    // overwrite cannot even put its old bytes back.
    const struct {
        bool overwrite;
        int failing;
        bool journalStays;
    } cases[] = {
        {false, 2, false}, {false, 3, true}, {false, 4, true}, {true, 2, true}, {true, 3, true}, {true, 4, true},
    };
    for (const auto& [overwrite, failing, journalStays] : cases) {
        SCOPED_TRACE(std::to_string(failing) + (overwrite ? " overwrite" : " new"));
        Left old, left;
        {
            Station s;
            s.store({"first", "second"});
            s.typeExamination("Sato", 5);
            s.control("EDIT88").userSetText("999");
            s.settle();
            old = leftBy(s);
            disk.failFromNthWrite(failing, ENOSPC);
            const results::StoreOutcome stored = results::storeResult(s.q, results::currentResult(s.q),
                                                                      {overwrite, overwrite ? 2 : 0, false});
            disk.failFromNthWrite(0, 0);
            EXPECT_EQ(stored.record, 0);
            EXPECT_FALSE(stored.failedFile.empty());
            left = leftBy(s);
        }
        EXPECT_EQ(left.journal.has_value(), journalStays);
        Station next([&](testing_support::Harness& h) { layDown(h, left); });
        EXPECT_TRUE(leftBy(next) == old);
        if (!journalStays) {
            EXPECT_TRUE(next.r.startBoxes.empty());
            continue;
        }
        ASSERT_EQ(next.r.startBoxes.size(), 1u);
        EXPECT_EQ(next.r.startBoxes[0].title, "SAVE UNDONE");
        EXPECT_NE(next.r.startBoxes[0].text.find("Sato"), std::string::npos);
        EXPECT_NE(next.r.startBoxes[0].text.find("999"), std::string::npos);
    }
}

// The values file cannot be opened at start right after a change was taken back (a failing
// disk): the "ERROR" box names it after the "SAVE UNDONE" box, and nothing is counted.
TEST(KilledChange, AValuesFileThatCannotBeOpenedAfterTheTakeBackIsNamed) {
    testing_support::ScriptedDisk disk;
    Left old, left;
    {
        Station s;
        old = satoTypedOverTwoStored(s);
        disk.failFromNthWrite(3, ENOSPC);
        results::storeResult(s.q, results::currentResult(s.q), {});
        disk.failFromNthWrite(0, 0);
        left = leftBy(s);
    }
    ASSERT_TRUE(left.journal);
    // The take-back opens the values file first; the count's open after it fails.
    Station next([&](testing_support::Harness& h) {
        layDown(h, left);
        disk.failNthOpenOf("DATA_A.QV", 2, EIO);
    });
    disk.failNthOpenOf("", 0, 0);
    EXPECT_TRUE(leftBy(next) == old);
    ASSERT_EQ(next.r.startBoxes.size(), 2u);
    EXPECT_EQ(next.r.startBoxes[0].title, "SAVE UNDONE");
    EXPECT_EQ(next.r.startBoxes[1].title, "ERROR");
    EXPECT_NE(next.r.startBoxes[1].text.find("Zornak_F\\DATA_A.QV"), std::string::npos);
    EXPECT_EQ(next.q.results.STORED_RESULT_COUNT, 0);
}

// Rule 9: an overwrite whose journal's removal cannot be made certain (its folder's flush fails),
// and whose undo fails too (the disk full from then on): the journal is back on the disk, and the
// next start takes the overwrite back, so a second SAVE cannot store the examination twice.
TEST(KilledChange, Rule9_AFailedCommitWhoseUndoFailsLeavesTheJournal) {
    testing_support::ScriptedDisk disk;
    Left old, left;
    {
        Station s;
        old = satoTypedOverTwoStored(s);
        disk.failNthFolderFlush(2, EIO);   // the journal's removal; its making passes
        disk.failFromNthWrite(6, ENOSPC);  // after the journal put back, every undo write
        const results::StoreOutcome stored = results::storeResult(s.q, results::currentResult(s.q), {true, 2, false});
        disk.failNthFolderFlush(0, 0);
        disk.failFromNthWrite(0, 0);
        EXPECT_EQ(stored.record, 0);
        EXPECT_NE(stored.failedFile.find("JOURNAL.QV"), std::string::npos);
        left = leftBy(s);
    }
    ASSERT_TRUE(left.journal);
    Station next([&](testing_support::Harness& h) { layDown(h, left); });
    EXPECT_TRUE(leftBy(next) == old);
    ASSERT_EQ(next.r.startBoxes.size(), 1u);
    EXPECT_EQ(next.r.startBoxes[0].title, "SAVE UNDONE");
}

// Rule 6: the first save into an empty result folder, killed at each of its writes: the next
// start leaves no images or comments file the save made, not even an empty one.
TEST(KilledChange, Rule6_AFirstSaveKilledLeavesNoFileItMade) {
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE("killed at write " + std::to_string(step));
        fs::path kept;
        {
            Station s;
            ASSERT_FALSE(fs::exists("Zornak_F/DATA_B.QV"));
            s.typeExamination("first");
            kept = leftByKilledSave(s, step);
        }
        Station next([&](testing_support::Harness& h) {
            fs::remove_all(h.folder.path() / "Zornak_F");
            fs::copy(kept, h.folder.path() / "Zornak_F");
        });
        fs::remove_all(kept);
        EXPECT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
        EXPECT_FALSE(fs::exists("Zornak_F/DATA_B.QV"));
        EXPECT_FALSE(fs::exists("Zornak_F/DATA_C.QV"));
        EXPECT_EQ(next.file("DATA_A.QV").size(), 0u);
    }
}

// A journal that cannot be taken back yet stops every later save, which would otherwise write its
// own journal over it; once the disk has room again, the next save takes it back first.
TEST(KilledChange, AJournalStillNeededStopsTheNextSave) {
    testing_support::ScriptedDisk disk;
    Station s;
    const Left old = satoTypedOverTwoStored(s);
    disk.failFromNthWrite(3, ENOSPC);  // the comments record and everything after it
    results::storeResult(s.q, results::currentResult(s.q), {});
    const Left stuck = leftBy(s);
    ASSERT_TRUE(stuck.journal);
    s.r.h.svc.dialogs.boxes.clear();
    s.click("BUTTON169", {AnsYes});
    EXPECT_TRUE(leftBy(s) == stuck);
    // One box, saying the previous save could not be undone and naming the journal, whose
    // removal is what unblocks the program (rule 7); no second box for the save itself.
    EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "SAVE NOT UNDONE"}));
    EXPECT_NE(s.r.h.svc.dialogs.boxes.back().text.find("Zornak_F\\JOURNAL.QV"), std::string::npos);
    // Nothing half written leaves the program either: the database export stops at the same box.
    s.r.h.svc.dialogs.boxes.clear();
    s.click("BUTTON250", {AnsYes});
    EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"EXPORT Database", "SAVE NOT UNDONE"}));
    EXPECT_FALSE(s.r.h.folder.exists("B_DATABASE.CSV"));
    EXPECT_TRUE(leftBy(s) == stuck);
    disk.failFromNthWrite(0, 0);
    // A writer that did not take the change back first never writes its journal over the one
    // still needed, even with room on the disk again.
    const results::StoreOutcome unchecked = results::storeResult(s.q, results::currentResult(s.q), {});
    EXPECT_EQ(unchecked.record, 0);
    EXPECT_NE(unchecked.failedFile.find("JOURNAL.QV"), std::string::npos);
    EXPECT_TRUE(leftBy(s) == stuck);
    s.r.h.svc.dialogs.boxes.clear();
    s.click("BUTTON169", {AnsYes});
    EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "SAVE UNDONE"}));
    EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
    for (size_t f = 0; f < 3; ++f) EXPECT_EQ(s.file(kFiles[f]).size(), old.files[f].size() + 2000) << kFiles[f];
    EXPECT_EQ(s.storedName(3), "Sato");
}

}  // namespace
