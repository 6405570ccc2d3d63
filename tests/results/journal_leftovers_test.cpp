// What a program stopped in the middle of a change leaves in the result folder beside the journal
// (its making file, its claim, a journal not yet written), and the folders and shares the journal's
// own names must work in: each is settled at once by the workstation that left it, and never
// keeps the folder from taking saves. Each test names the journal's rule it guards
// (results/journal/README.md).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "results/journal/journal_names.hpp"
#include "results/result_files.hpp"
#include "results/result_list.hpp"
#include "results/result_store.hpp"
#include "results/screen_result.hpp"
#include "results/search.hpp"
#include "results_fixture.hpp"
#include "rt/check_sum.hpp"
#include "rt/identity.hpp"
#include "support/child_process.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

constexpr int kStopped = 9;
constexpr std::uintmax_t kTwoRecords = std::uintmax_t{2} * 2000;  // bytes

// Runs `act` in a copy of the program that stops dead (as killed: nothing of its own clean-up
// runs) before the first write to a file whose path holds `file`, or, with `afterFlush`, after
// the first flush once that says so. `arm` prepares its disk first. kStopped when it stopped.
int stoppedCopy(Station& s, const std::function<void(Station&)>& act, const std::string& file,
                const std::function<void(testing_support::ScriptedDisk&)>& arm = {},
                const std::function<bool()>& afterFlush = {}) {
    testing_support::ForkedChild child(fork());
    if (child.inChild()) {
        testing_support::ScriptedDisk disk;
        if (arm) arm(disk);
        disk.recordDiskSteps(
            [&] {
                if (afterFlush && afterFlush()) ::_exit(kStopped);
            },
            [&](const std::string& path, off_t, const rt::Bytes&) {
                if (!file.empty() && path.find(file) != std::string::npos) ::_exit(kStopped);
            });
        act(s);
        ::_exit(0);
    }
    return child.exitCode();
}

void save(Station& s) { s.click("BUTTON169", {AnsYes}); }

// The journal's own names in the result folder beside the journal ("JOURNAL.QV.new.",
// "JOURNAL.QV.taken.", the index of claims).
std::vector<std::string> namesOnTheirWay() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("Zornak_F"))
        if (entry.path().filename().string().rfind("JOURNAL.QV.", 0) == 0) names.push_back(entry.path().filename());
    return names;
}

long boxesTitled(Station& s, const char* title) {
    const std::vector<rt::Bytes> titles = s.titles();
    return std::count(titles.begin(), titles.end(), rt::Bytes(title));
}

// After a journal left behind was taken back and "next" saved: one change told undone, no save
// refused or failed, "next" the last of `records`, and nothing left beside the result files.
void expectTakenBackOnceAndStored(Station& s, long records) {
    EXPECT_EQ(boxesTitled(s, "SAVE UNDONE"), 1) << testing::PrintToString(s.titles());
    EXPECT_EQ(boxesTitled(s, "DATA FOLDER IN USE"), 0);
    EXPECT_EQ(boxesTitled(s, "ERROR"), 0);
    EXPECT_EQ(s.records("DATA_A.QV"), records);
    EXPECT_EQ(s.storedName(records), "next");
    EXPECT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
    EXPECT_TRUE(namesOnTheirWay().empty()) << testing::PrintToString(namesOnTheirWay());
}

// The save of `name` stopped right before its first record: its journal stays, whole, naming a
// process that has ended.
void leaveAJournal(Station& s, const char* name) {
    s.typeExamination(name);
    ASSERT_EQ(stoppedCopy(s, save, "DATA_B.QV"), kStopped);
    ASSERT_TRUE(fs::exists("Zornak_F/JOURNAL.QV"));
}

// Rule 11: a take-back that could not be finished hands its journal back under the journal's name;
// where the share cannot rename without replacing, it gives the journal's name as a second name
// and then removes its claim, and one stopped between the two steps leaves one file under both.
// That is one change: taken back once, by this workstation and by another alike, and the claim's
// name goes with it instead of holding every other workstation's saves for five minutes.
TEST(JournalLeftovers, Rule11_AHandBackStoppedBetweenItsStepsIsOneChangeTakenBackOnce) {
    for (const bool otherWorkstation : {false, true}) {
        SCOPED_TRACE(otherWorkstation ? "settled by another workstation" : "settled by the same workstation");
        Station s;
        s.store({"first"});
        // For another workstation the journal was made long ago by its clock.
        if (otherWorkstation) s.r.h.svc.clock.calendar -= 1000;
        leaveAJournal(s, "killed");
        if (otherWorkstation) s.r.h.svc.clock.calendar += 1000;
        // A take-back that cannot open DATA_A.QV hands the journal back, and stops there.
        const auto handedBackHalfway = [] {
            bool claimed = false;
            for (const auto& entry : fs::directory_iterator("Zornak_F"))
                claimed = claimed || entry.path().filename().string().rfind("JOURNAL.QV.taken.", 0) == 0;
            return claimed && fs::exists("Zornak_F/JOURNAL.QV");
        };
        ASSERT_EQ(stoppedCopy(
                      s, save, "",
                      [](auto& disk) {
                          disk.failNthOpenOf("DATA_A.QV", 1, EIO);
                          disk.refuseOneStepRenames(EINVAL);
                      },
                      handedBackHalfway),
                  kStopped);
        // One claim, and the index of claims that names it.
        const std::vector<std::string> left = namesOnTheirWay();
        ASSERT_EQ(left.size(), 2u) << testing::PrintToString(left);
        ASSERT_EQ(std::count_if(left.begin(), left.end(),
                                [](const std::string& name) { return name.rfind("JOURNAL.QV.taken.", 0) == 0; }),
                  1);
        ASSERT_TRUE(fs::exists("Zornak_F/JOURNAL.QV.claims"));
        if (otherWorkstation) s.r.h.svc.env.host = "LABPC2";
        save(s);
        s.typeExamination("next");
        save(s);
        expectTakenBackOnceAndStored(s, 3);
        EXPECT_EQ(s.storedName(2), "killed");
    }
}

// Rule 8: on a share that keeps one name per file the journal is made at its name and then
// written. A program stopped in between leaves it empty, naming nobody; its making file, kept
// until the journal at its name is whole, tells whose it is. Started again on that workstation,
// the program removes it at once and saves; the making file goes too.
TEST(JournalLeftovers, Rule8_AnEmptyJournalLeftOnAShareWithoutSecondNamesGoesAtOnceOnItsWorkstation) {
    testing_support::ScriptedDisk disk;
    disk.refuseLinks(EPERM);
    Station s;
    s.store({"first"});
    s.typeExamination("stopped");
    // The journal made at its name, stopped before its first byte.
    const auto atItsName = [](const std::string& path) {
        return path.size() >= 10 && path.compare(path.size() - 10, 10, "JOURNAL.QV") == 0;
    };
    testing_support::ForkedChild child(fork());
    if (child.inChild()) {
        testing_support::ScriptedDisk stopping;
        stopping.recordDiskSteps({}, [&](const std::string& path, off_t, const rt::Bytes&) {
            if (atItsName(path)) ::_exit(kStopped);
        });
        save(s);
        ::_exit(0);
    }
    ASSERT_EQ(child.exitCode(), kStopped);
    ASSERT_TRUE(fs::exists("Zornak_F/JOURNAL.QV"));
    ASSERT_EQ(fs::file_size("Zornak_F/JOURNAL.QV"), 0u);
    s.typeExamination("next");
    save(s);
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
    EXPECT_EQ(s.records("DATA_A.QV"), 2);
    EXPECT_EQ(s.storedName(2), "next");
    EXPECT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
    EXPECT_TRUE(namesOnTheirWay().empty());
}

// Rules 10 and 11: what this workstation left before its restart, a claim and a making file of a
// program that ran under an earlier boot, is over: the claimed journal is taken back at once and
// the making file removed, as is one a program of this boot left before it ended. None holds the
// folder for five minutes or stays for good.
TEST(JournalLeftovers, Rule11_WhatThisWorkstationLeftBeforeItsRestartIsSettledAtOnce) {
    Station s;
    s.store({"first"});
    leaveAJournal(s, "killed");
    // A program of an earlier boot claimed the journal and made a file of its own, and then the
    // workstation went down.
    const rt::ProcessMark self = s.q.rt.env().thisProcess();
    const rt::Bytes boot = "0d7c1f52-3e9a-4b6f-9a51-2c8e6f0b4d17";
    s.r.h.svc.env.boots = {boot};
    const rt::Bytes earlier = rt::checkSumText(rt::processTableOf(self, boot)) + ".4242.12345";
    fs::rename("Zornak_F/JOURNAL.QV", "Zornak_F/JOURNAL.QV.taken." + earlier);
    std::ofstream("Zornak_F/JOURNAL.QV.new." + earlier) << "QVJOURNAL3";
    // A program of this boot, ended, left its making file too.
    const pid_t ended = fork();
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(testing_support::exitCode(ended), 0);
    std::ofstream("Zornak_F/JOURNAL.QV.new." + rt::checkSumText(rt::processTableOf(self)) + "." +
                  std::to_string(ended) + ".1")
        << "QVJOURNAL3";
    ASSERT_EQ(namesOnTheirWay().size(), 3u);
    s.typeExamination("next");
    save(s);
    expectTakenBackOnceAndStored(s, 2);
}

// Rule 11: where a share numbers files on the client, one file has another number under its
// making name than under the journal's, and another at each look. The journal's own bytes tell
// that it is still this change's: saves stand, and a journal left behind is taken back once.
TEST(JournalLeftovers, Rule11_FileNumbersThatChangeBetweenLooksLoseNoSave) {
    for (const int linkRefusal : {0, EPERM}) {
        SCOPED_TRACE(linkRefusal == 0 ? "a second name given" : "one name per file");
        testing_support::ScriptedDisk disk;
        disk.refuseLinks(linkRefusal);
        disk.numberFilesAnewAtEachLook();
        Station s;
        s.store({"first", "second"});
        leaveAJournal(s, "killed");
        s.typeExamination("next");
        save(s);
        expectTakenBackOnceAndStored(s, 3);
    }
}

// Rules 2 and 11: the journal's own names are longer than the result files'; they still fit in
// every data folder whose result files' names fit (DATA_A.QV's full name at most 260 bytes).
TEST(JournalNames, Rule2_EveryDataFolderWhoseResultFilesFitTakesSaves) {
    for (const size_t length : {150u, 235u, 242u}) {
        SCOPED_TRACE(std::to_string(length) + " bytes");
        Station s;
        // Folders within folders, the data folder `length` bytes with its closing separator.
        rt::Bytes folder = dataFolderOf(s.r.h);
        ASSERT_LT(folder.size() + 2, length);
        while (folder.size() < length) {
            const size_t part = std::min<size_t>(100, length - folder.size() - 1);
            folder += rt::Bytes(part, 'd') + "\\";
        }
        ASSERT_EQ(folder.size(), length);
        fs::create_directories(rt::nativePath(folder + "Zornak_F"));
        s.q.results.DATA_FOLDER = folder;
        s.typeExamination("far");
        save(s);
        s.typeExamination("farther");
        save(s);
        EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "SAVE FILE"}));
        EXPECT_EQ(fs::file_size(rt::nativePath(folder + "Zornak_F\\DATA_A.QV")), kTwoRecords);
    }
}

// Runs `act` in a copy of the program whose user may search the result folder but not list it
// (mode 0300), and without the rights to override that (run as root, it gives the folder away and
// becomes the user 65534); the folder can be listed again afterwards. The copy's exit code: what
// `act` answers, 90 or 91 when the copy could not be made so.
int inAFolderSearchedNotListed(const std::function<int()>& act) {
    testing_support::ForkedChild child(fork());
    if (child.pid() < 0) return -1;
    if (child.inChild()) {
        testing_support::becomeOrdinaryOwnerOfHere();
        fs::permissions("Zornak_F", fs::perms(0300));
        ::_exit(act());
    }
    const int code = child.exitCode();
    fs::permissions("Zornak_F", fs::perms(0755));
    return code;
}

// The boxes shown, for the log of a copy whose exit code says only that they were not the ones
// expected.
void logTitles(Station& s) {
    for (const rt::Bytes& title : s.titles()) std::fprintf(stderr, "box: %s\n", title.c_str());
}

// Rule 11: a result folder its user may search but not list (mode 0300) takes saves: a journal in
// the way is found at its own name, a claimed one through the index of claims.
TEST(JournalNames, Rule11_AFolderItsUserMaySearchButNotListTakesSaves) {
    Station s;
    s.store({"first"});
    s.typeExamination("second");
    s.r.h.svc.dialogs.boxes.clear();
    EXPECT_EQ(inAFolderSearchedNotListed([&] {
                  save(s);
                  logTitles(s);
                  if (s.titles() != std::vector<rt::Bytes>{"SAVE FILE"}) return 1;
                  return fs::file_size("Zornak_F/DATA_A.QV") == kTwoRecords ? 0 : 2;
              }),
              0);
    EXPECT_EQ(s.records("DATA_A.QV"), 2);
    EXPECT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
}

// The two places a take-back is stopped at in the tests below: before its first write to this file.
const struct {
    const char* what;
    const char* stoppedBefore;
} kTakeBackStops[] = {
    {"stopped right after its claim", "DATA_A.QV"},
    {"stopped after its first write back", "DATA_B.QV"},
};

// An overwrite of record 1 stopped before its values, then the take-back of the next save stopped
// before its first write to `stoppedBefore` (its disk prepared by `arm`), which leaves its claim
// and the files a mix of the old and the new examination; then a save in a folder that cannot be
// listed. That save finds the claim through the index of claims: it finishes the take-back, record
// 1 holds exactly its old bytes in all three files, and only then is the new examination stored.
// Nothing is left behind to hold up the saves once the folder can be listed again.
void expectAStoppedTakeBackFinishedUnlisted(
    const char* stoppedBefore, const std::function<void(testing_support::ScriptedDisk&, Station&)>& arm = {}) {
    Station s;
    s.store({"first"});
    const std::array<std::string, 3> old = s.allFiles();
    // An overwrite of record 1 stopped before its values: new images and comments, old values.
    s.typeExamination("changed", 5);
    s.q.images.IMAGE_SHEET_TEXT(1) = "changed sheet";
    s.q.images.COMMENT_LINE(2) = " changed comment";
    const auto overwrite = [](Station& st) {
        results::storeResult(st.q, results::currentResult(st.q), {true, 1, false});
    };
    ASSERT_EQ(stoppedCopy(s, overwrite, "DATA_A.QV"), kStopped);
    ASSERT_TRUE(fs::exists("Zornak_F/JOURNAL.QV"));
    // The next save takes it back and stops part-way: the journal under its claim.
    const auto armed = [&](testing_support::ScriptedDisk& disk) {
        if (arm) arm(disk, s);
    };
    ASSERT_EQ(stoppedCopy(s, save, stoppedBefore, armed), kStopped);
    ASSERT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
    ASSERT_NE(s.record("DATA_B.QV", 1), old[1].substr(0, 2000));
    s.typeExamination("second");
    s.r.h.svc.dialogs.boxes.clear();
    EXPECT_EQ(inAFolderSearchedNotListed([&] {
                  save(s);
                  logTitles(s);
                  return boxesTitled(s, "SAVE UNDONE") == 1 && boxesTitled(s, "SAVE FILE") == 1 ? 0 : 1;
              }),
              0);
    for (size_t f = 0; f < 3; ++f) EXPECT_EQ(s.record(kFiles[f], 1), old[f].substr(0, 2000)) << kFiles[f];
    EXPECT_EQ(s.records("DATA_A.QV"), 2);
    EXPECT_EQ(s.storedName(2), "second");
    EXPECT_TRUE(namesOnTheirWay().empty()) << testing::PrintToString(namesOnTheirWay());
    // The folder listed again: the next save is a save like any other.
    s.r.h.svc.dialogs.boxes.clear();
    s.typeExamination("third");
    save(s);
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
    EXPECT_EQ(s.storedName(3), "third");
}

// Rule 11: a take-back stopped part-way is found through the index of claims in a folder that
// cannot be listed, and finished by the next save.
TEST(JournalNames, Rule11_ATakeBackStoppedPartWayIsFinishedInAFolderThatCannotBeListed) {
    for (const auto& [what, stoppedBefore] : kTakeBackStops) {
        SCOPED_TRACE(what);
        expectAStoppedTakeBackFinishedUnlisted(stoppedBefore);
    }
}

// Rule 11: a claim is found through the index whatever the index held before its line, and
// whatever another workstation's append does to its line. The index may end in a line cut short
// (a stop in an append); on a share whose client emulates an append, another workstation that
// took the index's end before this line was added writes its own line there, over this one.
TEST(JournalNames, Rule11_AClaimIsFoundWhateverTheIndexHeldAndWhateverAnotherAppendDid) {
    const rt::Bytes index = "Zornak_F/JOURNAL.QV.claims";
    // Another workstation's token, longer than this one's.
    const rt::Bytes other = "5e0c2a9b7d3f1e48.4242.123456789012345678901234567890";
    const struct {
        const char* what;
        std::function<void(testing_support::ScriptedDisk&, Station&)> arm;  // in the stopped copy
    } indexes[] = {
        {"an index ending in a line cut short",
         [&](testing_support::ScriptedDisk&, Station&) { std::ofstream(index, std::ios::binary) << "5e0c2a9b"; }},
        {"its line written over by another workstation's append once it has claimed",
         [&](testing_support::ScriptedDisk& disk, Station& s) {
             const std::uintmax_t end = fs::exists(index) ? fs::file_size(index) : 0;
             const rt::Bytes claim = results::ownName(s.q, results::kTakenMark);
             // The first look at the claim is the taker's own, right after it renamed the journal.
             disk.afterLookAt(claim.substr(claim.rfind('\\') + 1), 1, [=] {
                 std::fstream written(index, std::ios::in | std::ios::out | std::ios::binary);
                 written.seekp(static_cast<std::streamoff>(end));
                 written << "\n" << other << "\n";
             });
         }},
    };
    for (const auto& [what, arm] : indexes) {
        for (const auto& [stop, stoppedBefore] : kTakeBackStops) {
            SCOPED_TRACE(std::string(what) + ", " + stop);
            expectAStoppedTakeBackFinishedUnlisted(stoppedBefore, arm);
        }
    }
}

// Rule 11: an index of claims that cannot be read (a folder at its name, a file its user may not
// read) leaves the claims unknown, never none. SAVE stops at the "ERROR" box naming the index,
// nothing written; start-up, the result list and the search read the files as they are and make no
// missing values or comment file. Never
// "SAVE NOT UNDONE": no journal is there.
TEST(JournalNames, Rule11_AnIndexOfClaimsThatCannotBeReadStopsEveryChangeNamingIt) {
    const char* const index = "Zornak_F/JOURNAL.QV.claims";
    const struct {
        const char* what;
        std::function<void()> lay;
    } indexes[] = {
        {"a folder at its name", [&] { fs::create_directory(index); }},
        {"a file its user may not read",
         [&] {
             std::ofstream(index) << "\n5e0c2a9b7d3f1e48.4242.1234\n";
             fs::permissions(index, fs::perms(0200));
         }},
    };
    const struct {
        const char* what;
        std::function<void(Station&)> act;
        std::vector<rt::Bytes> boxes;
        const char* removed;  // a result file removed first, which start-up would make
    } steps[] = {
        {"SAVE", save, {"SAVE FILE", "ERROR"}, nullptr},
        {"start-up's step",
         [](Station& s) { s.q.rt.runStep([&] { prepareResultFiles(s.q); }, 1); },
         {"ERROR"},
         "DATA_C.QV"},
        {"start-up's step, DATA_A.QV missing",
         [](Station& s) { s.q.rt.runStep([&] { prepareResultFiles(s.q); }, 1); },
         {"ERROR"},
         "DATA_A.QV"},
        {"the result list, DATA_A.QV missing",
         [](Station& s) { s.q.rt.runStep([&] { results::resultListLines(s.q); }, 1); },
         {"ERROR"},
         "DATA_A.QV"},
        {"the search, DATA_A.QV missing",
         [](Station& s) { s.q.rt.runStep([&] { results::searchResults(s.q, "first", false); }, 1); },
         {"ERROR"},
         "DATA_A.QV"},
    };
    for (const auto& [what, lay] : indexes) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(what) + ", " + step.what);
            Station s;
            s.store({"first"});
            s.typeExamination("second");
            if (step.removed) fs::remove(fs::path("Zornak_F") / step.removed);
            lay();
            const std::array<std::string, 3> before = s.allFiles();
            s.r.h.svc.dialogs.boxes.clear();
            EXPECT_EQ(inAFolderSearchedNotListed([&] {
                          step.act(s);
                          logTitles(s);
                          if (s.titles() != step.boxes) return 1;
                          return s.r.h.svc.dialogs.boxes.back().text.find("Zornak_F\\JOURNAL.QV.claims") ==
                                         std::string::npos
                                     ? 2
                                     : 0;
                      }),
                      0);
            EXPECT_EQ(s.allFiles(), before);
            if (step.removed) {
                EXPECT_FALSE(fs::exists(fs::path("Zornak_F") / step.removed));
            }
            EXPECT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
            fs::permissions(index, fs::perms(0755));
        }
    }
}

// Rule 11, as for the index of claims: a JOURNAL.QV that cannot be looked at in a result folder
// that can be searched (a share that cannot answer for that one entry) is never "no journal".
// Start-up, the result list and the search read the files as they are, give the "ERROR" box naming
// it, and make no missing DATA_A.QV; never "SAVE NOT UNDONE": no save is known to have stopped. (A
// folder that cannot be searched at all is told by the reader: UnreadableFile's tests.)
TEST(JournalNames, Rule11_AJournalThatCannotBeLookedAtIsNeverNone) {
    const struct {
        const char* what;
        std::function<void(Station&)> read;
    } readers[] = {
        {"start-up's step", [](Station& s) { s.q.rt.runStep([&] { prepareResultFiles(s.q); }, 1); }},
        {"the result list", [](Station& s) { s.q.rt.runStep([&] { results::resultListLines(s.q); }, 1); }},
        {"the search", [](Station& s) { s.q.rt.runStep([&] { results::searchResults(s.q, "first", false); }, 1); }},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.what);
        Station s;
        s.store({"first"});
        fs::remove("Zornak_F/DATA_A.QV");
        const std::array<std::string, 3> before = s.allFiles();
        s.r.h.svc.dialogs.boxes.clear();
        {
            testing_support::ScriptedDisk disk;
            disk.failLooksAt("JOURNAL.QV", EIO);
            reader.read(s);
        }
        EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"ERROR"});
        if (!s.r.h.svc.dialogs.boxes.empty()) {
            EXPECT_TRUE(s.r.h.svc.dialogs.boxes.back().text.ends_with("Zornak_F\\JOURNAL.QV"));
        }
        EXPECT_FALSE(fs::exists("Zornak_F/DATA_A.QV"));
        EXPECT_EQ(s.allFiles(), before);
    }
}

}  // namespace
