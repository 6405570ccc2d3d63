// The state a delete of all results cut short leaves, DATA_A.QV holding no record while DATA_B.QV
// and DATA_C.QV still hold records, is also what a values file lost to a person, a sync tool or a
// share's hiccup leaves. A save settles it only on proof of what the operator confirmed for
// deletion; without it, no earlier record's images or comments are lost. And the settling never
// runs while another program's change is under way.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "deleter/handover.hpp"
#include "results/journal/journal_bytes.hpp"
#include "results/result_files.hpp"
#include "results/result_store.hpp"
#include "results/screen_result.hpp"
#include "rt/textlist.hpp"
#include "results_fixture.hpp"
#include "support/child_process.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

// What became of DATA_A.QV before the next save.
struct Loss {
    const char* what;
    std::function<void(Station&, testing_support::ScriptedDisk&)> arrange;
    bool canBeLookedAt;
};

const Loss kLosses[] = {
    {"removed", [](Station&, testing_support::ScriptedDisk&) { fs::remove("Zornak_F/DATA_A.QV"); }, true},
    {"emptied", [](Station&, testing_support::ScriptedDisk&) { fs::resize_file("Zornak_F/DATA_A.QV", 0); }, true},
    {"cut shorter than a record",
     [](Station&, testing_support::ScriptedDisk&) { fs::resize_file("Zornak_F/DATA_A.QV", 100); }, true},
    {"a link into a share not mounted",
     [](Station&, testing_support::ScriptedDisk&) {
         fs::remove("Zornak_F/DATA_A.QV");
         fs::create_symlink("/nonexistent-share/Zornak_F/DATA_A.QV", "Zornak_F/DATA_A.QV");
     },
     false},
    {"a share that cannot answer for it",
     [](Station&, testing_support::ScriptedDisk& disk) { disk.failLooksAt("Zornak_F/DATA_A.QV", EIO); }, false},
};

// With no deletion list anywhere, a save after DATA_A.QV was lost keeps every earlier record of
// DATA_B.QV and DATA_C.QV, byte for byte: set aside whole under names the box gives, the new
// result saved into new files. A DATA_A.QV that cannot be looked at is never taken for one not
// there: the "ERROR" box names it, nothing is touched and the screen stays.
TEST(CutShortDelete, AValuesFileLostWithoutAConfirmedDeleteCostsNoEarlierRecord) {
    for (const Loss& loss : kLosses) {
        SCOPED_TRACE(loss.what);
        testing_support::ScriptedDisk disk;
        Station s;
        s.store({"a", "b"});
        const std::string images = s.file("DATA_B.QV"), comments = s.file("DATA_C.QV");
        ASSERT_EQ(images.size(), 2u * 2000);
        loss.arrange(s, disk);

        s.typeExamination("new");
        s.click("BUTTON169", {AnsYes});
        disk.failLooksAt("", 0);
        if (!loss.canBeLookedAt) {
            ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "ERROR"}));
            EXPECT_NE(s.r.h.svc.dialogs.boxes[1].text.find("Zornak_F\\DATA_A.QV"), std::string::npos);
            EXPECT_EQ(s.file("DATA_B.QV"), images);
            EXPECT_EQ(s.file("DATA_C.QV"), comments);
            EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/DATA_B.QV.KEPT1"));
            EXPECT_EQ(s.control("EDIT84").text(), "new");  // the screen stays for another try
            continue;
        }
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "File Kept"}));
        const rt::Bytes& told = s.r.h.svc.dialogs.boxes[1].text;
        for (const char* kept :
             {"Zornak_F\\DATA_B.QV -> Zornak_F\\DATA_B.QV.KEPT1", "Zornak_F\\DATA_C.QV -> Zornak_F\\DATA_C.QV.KEPT1"})
            EXPECT_NE(told.find(kept), std::string::npos) << kept;
        EXPECT_EQ(s.file("DATA_B.QV.KEPT1"), images);
        EXPECT_EQ(s.file("DATA_C.QV.KEPT1"), comments);
        for (const char* f : kFiles) EXPECT_EQ(s.records(f), 1) << f;
        EXPECT_EQ(s.storedName(1), "new");
        EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
    }
}

// The list and check a delete of all results leaves in the working folder, as the hand-over writes
// them.
void listAsHandedOver() {
    const std::vector<rt::Bytes> listed{"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"};
    deleter::writeListCheck(deleter::kDeletionList, listed);
    rt::writeTextList(deleter::kDeletionList, {{listed[0]}, {listed[1]}, {listed[2]}});
}

// The list and check, and what its Zivedo left when it was stopped after deleting DATA_A.QV.
void deleteAllStoppedAfterTheValues() {
    listAsHandedOver();
    fs::remove("Zornak_F/DATA_A.QV");
}

// A deletion list left in the working folder is proof only while it names the leftovers as they
// still are: a list and check whose DATA_B.QV was written since, or a list without its check, keep
// the leftovers; a second loss keeps its own copies beside the first ones.
TEST(CutShortDelete, OnlyAListThatStillNamesTheLeftoversAsTheyAreDeletesThem) {
    const struct {
        const char* what;
        std::function<void(Station&)> afterList;
        bool removed;
    } cases[] = {
        {"list and check as written", [](Station&) {}, true},
        {"DATA_B.QV written since",
         [](Station& s) { s.r.h.folder.write("Zornak_F/DATA_B.QV", std::string(4000, 'x')); }, false},
        {"the check gone", [](Station&) { fs::remove("DELETE_1.CHK"); }, false},
        {"the list names another folder",
         [](Station& s) { s.r.h.folder.write("DELETE_1", "\"Other_F\\DATA_B.QV\"\r\n\"Other_F\\DATA_C.QV\"\r\n"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station s;
        s.store({"a", "b"});
        deleteAllStoppedAfterTheValues();
        c.afterList(s);
        const std::string images = s.file("DATA_B.QV");

        s.typeExamination("new");
        s.click("BUTTON169", {AnsYes});
        ASSERT_EQ(s.titles().size(), 2u);
        EXPECT_EQ(s.titles()[1], c.removed ? "File All Delete" : "File Kept");
        EXPECT_EQ(s.r.h.folder.exists("Zornak_F/DATA_B.QV.KEPT1"), !c.removed);
        if (!c.removed) {
            EXPECT_EQ(s.file("DATA_B.QV.KEPT1"), images);
        }
        // The delete finished is whole: its list has done its work. One not proven stays.
        EXPECT_EQ(s.r.h.folder.exists("DELETE_1"), !c.removed);
        for (const char* f : kFiles) EXPECT_EQ(s.records(f), 1) << f;
    }
}

// A list is proof of each leftover on that file's own bytes, on a disk with stable file numbers and
// on a share that numbers files anew at each look: a delete of all results whose Zivedo never
// started left its list and check, another result was saved, then DATA_A.QV was lost. The next
// save keeps both files, that newer result's images and comments with them. A list that still
// names them as they are is finished on either.
TEST(CutShortDelete, AListProvesEachLeftoverOnItsOwnBytesOnEveryShare) {
    const struct {
        const char* what;
        bool savedSinceTheList;
    } cases[] = {
        {"a result saved after the list", true},
        {"nothing saved since", false},
    };
    for (const bool numbersAnew : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(numbersAnew ? "a share that numbers files anew, " : "a local disk, ") + c.what);
            testing_support::ScriptedDisk disk;
            if (numbersAnew) disk.numberFilesAnewAtEachLook();
            Station s;
            s.store({"a", "b"});
            listAsHandedOver();  // its Zivedo never started
            if (c.savedSinceTheList) s.store({"c"});
            fs::remove("Zornak_F/DATA_A.QV");
            const std::array<std::string, 3> before = s.allFiles();

            s.typeExamination("new");
            s.click("BUTTON169", {AnsYes});
            ASSERT_EQ(s.titles().size(), 2u);
            EXPECT_EQ(s.titles()[1], c.savedSinceTheList ? "File Kept" : "File All Delete");
            if (c.savedSinceTheList) {
                EXPECT_EQ(s.file("DATA_B.QV.KEPT1"), before[1]);
                EXPECT_EQ(s.file("DATA_C.QV.KEPT1"), before[2]);
            }
            EXPECT_EQ(s.r.h.folder.exists("DELETE_1"), c.savedSinceTheList);
            for (const char* f : kFiles) EXPECT_EQ(s.records(f), 1) << f;
        }
    }
}

// A second loss keeps its copies beside the first ones: no set-aside file is ever written over.
TEST(CutShortDelete, ASecondLossNeverWritesOverTheFirstCopies) {
    Station s;
    s.store({"a", "b"});
    const std::string first = s.file("DATA_C.QV");
    fs::remove("Zornak_F/DATA_A.QV");
    s.store({"c"});
    const std::string second = s.file("DATA_C.QV");
    fs::remove("Zornak_F/DATA_A.QV");
    s.typeExamination("d");
    s.click("BUTTON169", {AnsYes});
    EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "File Kept"}));
    EXPECT_EQ(s.file("DATA_C.QV.KEPT1"), first);
    EXPECT_EQ(s.file("DATA_C.QV.KEPT2"), second);
}

// Copies the folder `from` to `to` as a stop left it: a file under two names stays one file.
void copyKeepingLinks(const fs::path& from, const fs::path& to) {
    fs::create_directory(to);
    std::vector<std::pair<fs::path, fs::path>> copied;  // a file copied, and its copy
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        const fs::path target = to / e.path().filename();
        const auto same = std::find_if(copied.begin(), copied.end(),
                                       [&](const auto& c) { return fs::equivalent(c.first, e.path()); });
        if (same != copied.end()) fs::create_hard_link(same->second, target);
        else fs::copy_file(e.path(), target);
        copied.emplace_back(e.path(), target);
    }
}

// A save into files whose values were lost, stopped: two results stored, DATA_A.QV removed, and
// the SAVE of a new examination made in a process of its own on a disk `arm` scripts, which kills
// the process where the test wants it stopped. What the two stored results' files held, the exit
// code (-1: killed), and the result folder as the stop left it, in `left` (a file under two names
// stays one file).
struct StoppedSave {
    std::array<std::string, 3> stored;
    int exit = 0;
    fs::path left;
};
StoppedSave stopASaveAfterALoss(const std::function<void(testing_support::ScriptedDisk&)>& arm) {
    StoppedSave out;
    out.left = fs::temp_directory_path() / ("quorvex-kept-" + std::to_string(::getpid()));
    Station s;
    s.store({"a", "b"});
    out.stored = s.allFiles();
    fs::remove("Zornak_F/DATA_A.QV");
    s.typeExamination("stopped");
    testing_support::ForkedChild child(fork());
    if (child.pid() < 0) return {};
    if (child.inChild()) {
        testing_support::ScriptedDisk disk;
        arm(disk);
        s.click("BUTTON169", {AnsYes});
        ::_exit(0);
    }
    out.exit = child.exitCode();
    fs::remove_all(out.left);
    copyKeepingLinks("Zornak_F", out.left);
    return out;
}

// Puts the result folder `left` in the place of this program's.
void takeOver(const fs::path& left) {
    fs::remove_all("Zornak_F");
    copyKeepingLinks(left, "Zornak_F");
    fs::remove_all(left);
}

// The names in the left folder `folder` that a file was set aside under.
std::vector<std::string> keptNamesIn(const fs::path& folder) {
    std::vector<std::string> kept;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".KEPT") != std::string::npos) kept.push_back(e.path().filename());
    return kept;
}

// Whether some "File Kept" box names `kept`.
bool keptBoxNames(Station& s, const std::string& kept) {
    for (const auto& box : s.r.h.svc.dialogs.boxes)
        if (box.title == "File Kept" && box.text.find("Zornak_F\\" + kept) != std::string::npos) return true;
    return false;
}

// The save that sets leftovers aside, killed after each of its flushes to the disk, on a disk that
// renames in one step and on a share that makes a second name and then removes the first: whatever
// the stop left, the next save in a fresh start keeps both earlier files whole, once each, never
// under a name a later result is written to, and leaves the three files in step with no journal
// behind. Its boxes say what happened: while a file stays aside, never that the folder is as before.
TEST(CutShortDelete, ASaveKilledWhileItSetsLeftoversAsideLosesNothing) {
    for (const bool oneStep : {true, false}) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE(std::string(oneStep ? "one-step rename" : "second name, then the first removed") +
                         ", killed after flush " + std::to_string(step));
            const StoppedSave stopped = stopASaveAfterALoss([&](testing_support::ScriptedDisk& disk) {
                if (!oneStep) disk.refuseOneStepRenames(EINVAL);
                disk.recordDiskSteps(
                    [step, flushes = 0]() mutable {
                        if (++flushes == step) ::kill(::getpid(), SIGKILL);
                    },
                    {});
            });
            const fs::path& left = stopped.left;
            const std::string &images = stopped.stored[1], &comments = stopped.stored[2];
            // Whether the stopped save had stored its result: only its own box was lost then.
            const bool storedByTheStop = fs::exists(left / "DATA_A.QV") && fs::file_size(left / "DATA_A.QV") >= 2000;
            const bool keptByTheStop = !keptNamesIn(left).empty();
            Station s;
            takeOver(left);
            s.typeExamination("next");
            s.click("BUTTON169", {AnsYes});
            EXPECT_EQ(s.file("DATA_B.QV.KEPT1"), images);
            EXPECT_EQ(s.file("DATA_C.QV.KEPT1"), comments);
            EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/DATA_B.QV.KEPT2"));
            EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/DATA_C.QV.KEPT2"));
            for (const char* f : {"DATA_B.QV", "DATA_C.QV"})
                EXPECT_FALSE(
                    fs::equivalent(fs::path("Zornak_F") / f, fs::path("Zornak_F") / (f + std::string(".KEPT1"))))
                    << f;
            EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
            const long stored = s.records("DATA_A.QV");
            EXPECT_EQ(s.storedName(stored), "next");
            for (const char* f : kFiles) EXPECT_EQ(s.records(f), stored) << f;
            // The boxes say only what happened: never that the folder is as before the save while
            // a file stays aside, and every file set aside is named unless its save stood.
            const std::vector<rt::Bytes> titles = s.titles();
            if (keptByTheStop) {
                EXPECT_EQ(std::count(titles.begin(), titles.end(), "SAVE UNDONE"), 0) << testing::PrintToString(titles);
            }
            for (const char* kept : {"DATA_B.QV.KEPT1", "DATA_C.QV.KEPT1"}) {
                if (!storedByTheStop) {
                    EXPECT_TRUE(keptBoxNames(s, kept)) << kept << " " << testing::PrintToString(titles);
                }
            }
            if (stopped.exit == 0) break;  // the save ended before this flush: every step was tried
            ASSERT_EQ(stopped.exit, -1) << "killed";
            ASSERT_LT(step, 40);
        }
    }
}

// The shares a save that sets leftovers aside is stopped on: one that renames only over what is
// there, and one that also gives a file a new number at each look, so that no file number proves two
// names one file.
const struct Share {
    const char* what;
    bool numbersAnew;
} kShares[] = {
    {"a share without one-step renames", false},
    {"a share without one-step renames that numbers files anew at each look", true},
};

void asOn(const Share& share, testing_support::ScriptedDisk& disk) {
    disk.refuseOneStepRenames(EINVAL);
    if (share.numbersAnew) disk.numberFilesAnewAtEachLook();
}

// The save that sets leftovers aside, killed after each of its flushes on such a share; after the
// next start DATA_A.QV comes back from a backup, and two more saves follow, a new result and an overwrite of
// record 1. Every copy set aside keeps its bytes all through: no result file is ever written into a
// kept copy.
TEST(CutShortDelete, EveryKeptCopyStaysWholeThroughTheSavesAfterAStop) {
    for (const Share& share : kShares) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE(std::string(share.what) + ", killed after flush " + std::to_string(step));
            const StoppedSave stopped = stopASaveAfterALoss([&](testing_support::ScriptedDisk& disk) {
                asOn(share, disk);
                disk.recordDiskSteps(
                    [step, flushes = 0]() mutable {
                        if (++flushes == step) ::kill(::getpid(), SIGKILL);
                    },
                    {});
            });
            Station next;
            takeOver(stopped.left);
            testing_support::ScriptedDisk disk;
            asOn(share, disk);
            next.q.rt.runStep([&] { prepareResultFiles(next.q); }, 1);
            next.r.h.folder.write("Zornak_F/DATA_A.QV", stopped.stored[0]);
            next.typeExamination("next");
            next.click("BUTTON169", {AnsYes});
            next.typeExamination("again");
            EXPECT_GT(results::storeResult(next.q, results::currentResult(next.q), {true, 1, false}).record, 0);
            for (size_t f : {size_t{1}, size_t{2}}) {
                const std::string kept = std::string(kFiles[f]) + ".KEPT1";
                if (next.r.h.folder.exists("Zornak_F/" + kept)) {
                    EXPECT_EQ(next.file(kept.c_str()), stopped.stored[f]) << kept;
                }
                EXPECT_FALSE(next.r.h.folder.exists("Zornak_F/" + std::string(kFiles[f]) + ".KEPT2"));
            }
            EXPECT_EQ(next.storedName(1), "again");
            if (stopped.exit == 0) break;  // the save ended before this flush: every step was tried
            ASSERT_EQ(stopped.exit, -1) << "killed";
            ASSERT_LT(step, 40);
        }
    }
}

// The first save after a delete of all results, stopped, beside copies an earlier save set aside:
// its take-back says the folder is as before that save, and names no earlier copy.
TEST(CutShortDelete, AnOrdinarySaveStoppedBesideOldKeptCopiesIsUndone) {
    Station s;
    s.store({"a", "b"});
    fs::remove("Zornak_F/DATA_A.QV");
    s.store({"c"});
    ASSERT_TRUE(s.r.h.folder.exists("Zornak_F/DATA_B.QV.KEPT1"));
    for (const char* f : kFiles) fs::remove(fs::path("Zornak_F") / f);
    s.typeExamination("first");
    testing_support::ForkedChild child(fork());
    ASSERT_GE(child.pid(), 0);
    if (child.inChild()) {
        testing_support::ScriptedDisk disk;
        disk.recordDiskSteps({}, [](const std::string& path, off_t, const rt::Bytes&) {
            if (path.find("DATA_C.QV") != std::string::npos) ::kill(::getpid(), SIGKILL);
        });
        s.click("BUTTON169", {AnsYes});
        ::_exit(0);
    }
    ASSERT_EQ(child.exitCode(), -1) << "killed";
    ASSERT_TRUE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
    s.r.h.svc.dialogs.boxes.clear();
    s.q.rt.runStep([&] { prepareResultFiles(s.q); }, 1);
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"SAVE UNDONE"});
    EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
    EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/DATA_B.QV"));
}

// A save that set leftovers aside lets its settling's journal go by its bytes alone: another
// workstation's journal, made at the journal's name right after this save's own went and given the
// number the settling's journal had (ext4 gives a freed number to the next file made), is never
// taken for it.
TEST(CutShortDelete, AJournalGivenAFreedFileNumberIsNeverTakenForThisSavesOwn) {
    testing_support::ScriptedDisk disk;
    Station s;
    s.store({"a", "b"});
    fs::remove("Zornak_F/DATA_A.QV");
    results::Journal otherChange{"Other", "ID9", {}};
    otherChange.files[1].changed = true;
    const rt::ProcessMark elsewhere{"LABPC2", 4242, "other-boot/1/other-table/other-installation/1"};
    const rt::Bytes other = results::encodeJournal(otherChange, results::JournalOwner{elsewhere, 1});
    bool made = false;
    ino_t settlings = 0;  // the number of the settling's journal, the first journal of the save
    disk.recordDiskSteps(
        [&] {
            struct stat st {};
            if (settlings == 0 && ::lstat("Zornak_F/JOURNAL.QV", &st) == 0) settlings = st.st_ino;
            if (made || fs::exists("Zornak_F/JOURNAL.QV") || !fs::exists("Zornak_F/DATA_A.QV") ||
                fs::file_size("Zornak_F/DATA_A.QV") < 2000)
                return;
            s.r.h.folder.write("Zornak_F/other", other);
            fs::rename("Zornak_F/other", "Zornak_F/JOURNAL.QV");
            disk.giveNumber("Zornak_F/JOURNAL.QV", settlings);
            made = true;
        },
        {});
    s.typeExamination("new");
    s.click("BUTTON169", {AnsYes});
    disk.recordDiskSteps({}, {});
    ASSERT_TRUE(made);
    EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "File Kept"}));
    EXPECT_EQ(s.file("JOURNAL.QV"), other);
}

// A save that finishes a confirmed delete of all results, stopped after each of its removals: the
// next start says what happened, the delete the operator confirmed finished as far as it went and
// the new result not saved, never that the folder was put back; the next save finishes the rest.
TEST(CutShortDelete, ASaveFinishingAConfirmedDeleteStoppedAfterARemovalSaysSo) {
    const struct {
        const char* stoppedBefore;
        std::vector<const char*> removed, left;
    } cases[] = {
        {"Zornak_F/DATA_C.QV", {"DATA_B.QV"}, {"DATA_C.QV"}},
        {"DELETE_1", {"DATA_B.QV", "DATA_C.QV"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stopped before the removal of ") + c.stoppedBefore);
        Station s;
        s.store({"a", "b"});
        deleteAllStoppedAfterTheValues();
        s.typeExamination("stopped");
        testing_support::ForkedChild child(fork());
        ASSERT_GE(child.pid(), 0);
        if (child.inChild()) {
            testing_support::ScriptedDisk disk;
            disk.beforeRemoveOf(c.stoppedBefore, [] { ::kill(::getpid(), SIGKILL); });
            s.click("BUTTON169", {AnsYes});
            ::_exit(0);
        }
        ASSERT_EQ(child.exitCode(), -1) << "killed";
        s.r.h.svc.dialogs.boxes.clear();
        s.q.rt.runStep([&] { prepareResultFiles(s.q); }, 1);
        ASSERT_EQ(s.titles(), std::vector<rt::Bytes>{"File All Delete"});
        const rt::Bytes& told = s.r.h.svc.dialogs.boxes[0].text;
        EXPECT_NE(told.find(rt::sj(u8"その結果は保存していません")), std::string::npos);
        EXPECT_NE(told.find("stopped"), std::string::npos);
        for (const char* f : c.removed) EXPECT_NE(told.find(std::string("Zornak_F\\") + f), std::string::npos) << f;
        for (const char* f : c.left) EXPECT_EQ(told.find(std::string("Zornak_F\\") + f), std::string::npos) << f;
        EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));

        s.r.h.svc.dialogs.boxes.clear();
        s.typeExamination("next");
        s.click("BUTTON169", {AnsYes});
        EXPECT_EQ(s.titles().size(), c.left.empty() ? 1u : 2u) << testing::PrintToString(s.titles());
        for (const char* f : kFiles) EXPECT_EQ(s.records(f), 1) << f;
        EXPECT_EQ(s.storedName(1), "next");
        EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/DATA_B.QV.KEPT1"));
    }
}

// The box of the files set aside says the result was saved only once it was: a save that fails
// after it set them aside names them, and then what failed.
TEST(CutShortDelete, TheKeptBoxSaysSavedOnlyOnceTheResultIsStored) {
    const struct {
        const char* what;
        std::function<void(Station&, testing_support::ScriptedDisk&)> arrange;
        std::vector<rt::Bytes> titles;
    } cases[] = {
        {"the result stored", [](Station&, testing_support::ScriptedDisk&) {}, {"SAVE FILE", "File Kept"}},
        {"DATA_A.QV cannot be made (an I/O error)",
         [](Station&, testing_support::ScriptedDisk& disk) { disk.failNthOpenOf("Zornak_F/DATA_A.QV", 1, EIO); },
         {"SAVE FILE", "File Kept", "ERROR"}},
        {"another workstation's journal in the way all the wait",
         [](Station& s, testing_support::ScriptedDisk& disk) {
             // It stands at the journal's name in the place of this save's own settling's (a file of
             // its own, made before that one goes).
             disk.beforeOpenOf("Zornak_F/DATA_A.QV", [&s] {
                 results::Journal other{"Other", "ID9", {}};
                 other.files[1].changed = true;
                 const rt::ProcessMark elsewhere{"LABPC2", 4242, "other-boot/1/other-table/other-installation/1"};
                 const results::JournalOwner owner{elsewhere, s.q.rt.clock().calendarSeconds()};
                 s.r.h.folder.write("Zornak_F/other", results::encodeJournal(other, owner));
                 fs::rename("Zornak_F/other", "Zornak_F/JOURNAL.QV");
             });
         },
         {"SAVE FILE", "File Kept", "DATA FOLDER IN USE"}},
    };
    const rt::Bytes saved = rt::sj(u8"今回の結果は新しいファイルに保存しました。");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScriptedDisk disk;
        Station s;
        s.store({"a", "b"});
        const std::string images = s.file("DATA_B.QV");
        fs::remove("Zornak_F/DATA_A.QV");
        c.arrange(s, disk);
        s.typeExamination("new");
        s.click("BUTTON169", {AnsYes});
        ASSERT_EQ(s.titles(), c.titles);
        const bool stored = c.titles.size() == 2;
        EXPECT_EQ(s.r.h.svc.dialogs.boxes[1].text.find(saved) != std::string::npos, stored);
        EXPECT_TRUE(keptBoxNames(s, "DATA_B.QV.KEPT1"));
        EXPECT_EQ(s.file("DATA_B.QV.KEPT1"), images);
        EXPECT_EQ(s.records("DATA_A.QV"), stored ? 1 : 0);
    }
}

// A save that sets leftovers aside or finishes a confirmed delete, with the folder's flush failing
// after each step that reaches it (each rename or removal among them): every leftover that no longer
// stands at its name as it was is named, set aside under its kept name in "File Kept", removed in
// "File All Delete", as a stop there would be told.
TEST(CutShortDelete, ALeftoverSetAsideOrRemovedIsToldWhateverFlushFailsAfterIt) {
    const struct {
        const char* what;
        bool oneStepRenames;
        bool confirmed;  // the list and check of a delete of all results stopped after DATA_A.QV
    } cases[] = {
        {"set aside in one-step renames", true, false},
        {"set aside on a share without one-step renames", false, false},
        {"removed on the list's proof", true, true},
    };
    for (const auto& c : cases) {
        const auto arrange = [&](testing_support::ScriptedDisk& disk, Station& s) {
            if (!c.oneStepRenames) disk.refuseOneStepRenames(EINVAL);
            s.store({"a", "b"});
            if (c.confirmed) deleteAllStoppedAfterTheValues();
            else fs::remove("Zornak_F/DATA_A.QV");
            s.typeExamination("new");
        };
        int flushes = 0;  // of the save when none fails
        {
            testing_support::ScriptedDisk disk;
            Station s;
            arrange(disk, s);
            const int before = disk.folderFlushes() + disk.fileSystemFlushes();
            s.click("BUTTON169", {AnsYes});
            flushes = disk.folderFlushes() + disk.fileSystemFlushes() - before;
        }
        ASSERT_GT(flushes, 2) << c.what;
        for (int failing = 1; failing <= flushes; ++failing) {
            SCOPED_TRACE(std::string(c.what) + ", folder flush " + std::to_string(failing) + " failing");
            testing_support::ScriptedDisk disk;
            Station s;
            arrange(disk, s);
            const std::array<std::string, 3> stored = s.allFiles();
            disk.failNthFolderFlush(failing, EIO);
            s.click("BUTTON169", {AnsYes});
            disk.failNthFolderFlush(0, 0);
            const std::vector<rt::Bytes> titles = s.titles();
            for (size_t f : {size_t{1}, size_t{2}}) {
                const std::string name = kFiles[f];
                if (c.confirmed) {
                    const bool gone = !s.r.h.folder.exists("Zornak_F/" + name) || s.file(kFiles[f]) != stored[f];
                    bool told = false;
                    for (const auto& box : s.r.h.svc.dialogs.boxes)
                        told = told || (box.title == "File All Delete" &&
                                        box.text.find("Zornak_F\\" + name) != std::string::npos);
                    EXPECT_EQ(told, gone) << name << " " << testing::PrintToString(titles);
                } else if (s.r.h.folder.exists("Zornak_F/" + name + ".KEPT1")) {
                    EXPECT_EQ(s.file((name + ".KEPT1").c_str()), stored[f]);
                    EXPECT_TRUE(keptBoxNames(s, name + ".KEPT1")) << name << " " << testing::PrintToString(titles);
                } else {
                    EXPECT_EQ(s.file(kFiles[f]), stored[f]) << "neither kept nor as it was";
                }
            }
        }
    }
}

// The same failed flush after DATA_B.QV was set aside, and then its kept name cannot be looked at
// (the share stops answering for it): the save cannot tell what stands, so the settling's journal
// stays, and once the name answers again the next reading of the results names the kept copy.
TEST(CutShortDelete, ASetAsideThatCannotBeLookedAtAfterAFailedFlushIsToldLater) {
    testing_support::ScriptedDisk disk;
    Station s;
    s.store({"a", "b"});
    const std::string images = s.file("DATA_B.QV");
    fs::remove("Zornak_F/DATA_A.QV");
    s.typeExamination("new");
    // Its first looks find the kept name free; from the one right before the rename on, the folder's
    // next flush fails and the name no longer answers.
    disk.afterLookAt("DATA_B.QV.KEPT1", 2, [&] {
        disk.failNthFolderFlush(1, EIO);
        disk.failLooksAt("DATA_B.QV.KEPT1", EIO);
    });
    s.click("BUTTON169", {AnsYes});
    disk.failLooksAt("", 0);
    ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "ERROR"}));
    ASSERT_EQ(s.file("DATA_B.QV.KEPT1"), images);
    EXPECT_TRUE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
    s.r.h.svc.dialogs.boxes.clear();
    s.q.rt.runStep([&] { prepareResultFiles(s.q); }, 1);
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"File Kept"});
    EXPECT_TRUE(keptBoxNames(s, "DATA_B.QV.KEPT1"));
    EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
}

// On a share whose locks keep nothing apart, this program's save is held just after it looked for
// a journal while another workstation's first save writes its images and comments (its values not
// yet). The records under way are never taken for leftovers: this save waits for the other's
// change, and both stand with their images and comments.
TEST(CutShortDelete, AnotherWorkstationsFirstSaveUnderWayIsNeverSettled) {
    testing_support::ScriptedDisk disk;
    disk.refuseLocks(ENOLCK, ENOLCK);
    Station home;
    home.q.results.DATA_FOLDER = dataFolderOf(home.r.h);
    home.r.h.svc.env.host = "LABPC1";
    testing_support::Pipe begin, atValues, go;
    testing_support::ForkedChild child(fork());
    ASSERT_GE(child.pid(), 0);
    if (child.inChild()) {
        begin.readOnly();
        atValues.writeOnly();
        go.readOnly();
        int code = 0;
        {
            Station other;
            other.q.results.DATA_FOLDER = home.q.results.DATA_FOLDER;
            other.r.h.svc.env.host = "LABPC2";
            other.typeExamination("Other");
            if (begin.receive().empty()) ::_exit(3);
            // Held before its values record: its journal, images and comments are on the disk.
            disk.beforeNthWrite(4, [&] {
                if (!atValues.send("v")) ::_exit(90);
                if (go.receive().empty()) ::_exit(3);
            });
            other.click("BUTTON169", {AnsYes});
            if (other.titles() != std::vector<rt::Bytes>{"SAVE FILE"}) code = 1;
        }
        ::_exit(code);
    }
    begin.writeOnly();
    atValues.readOnly();
    go.writeOnly();
    bool released = false;
    const auto release = [&] {
        if (!released) {
            EXPECT_TRUE(go.send("g"));
        }
        released = true;
    };
    home.typeExamination("Home");
    // Held right after its look for a journal under the lock (the file's number, then what stands
    // at its name), while the other's save begins and reaches its values.
    disk.afterLookAt("Zornak_F/JOURNAL.QV", 2, [&] {
        EXPECT_TRUE(begin.send("b"));
        EXPECT_EQ(atValues.receive(), "v");
    });
    // Any wait of this save lets the other's save end.
    home.r.h.svc.clock.whileServing = [&] {
        release();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    home.click("BUTTON169", {AnsYes});
    release();
    EXPECT_EQ(child.exitCode(), 0) << "the other save told a box or failed";
    EXPECT_EQ(home.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
    ASSERT_EQ(home.records("DATA_A.QV"), 2);
    EXPECT_EQ(home.storedName(1), "Other");
    EXPECT_EQ(home.storedName(2), "Home");
    for (long k : {1L, 2L}) {
        EXPECT_EQ(home.record("DATA_C.QV", k).substr(120, 8), " comment") << k;
        EXPECT_NE(home.record("DATA_B.QV", k).find(rt::sj(u8"画像の説明")), std::string::npos) << k;
    }
    EXPECT_FALSE(home.r.h.folder.exists("Zornak_F/DATA_B.QV.KEPT1"));
}

}  // namespace
