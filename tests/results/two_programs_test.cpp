// Two programs on one data folder: one held inside its save (at a write of its change), the other
// lists, searches and saves meanwhile. Nothing of the held change is taken back, the second save
// waits for the lock and, when it cannot have it, keeps its screen and says so; afterwards both
// saves stand under distinct record numbers. No box of one program keeps the other from saving,
// and start-up's comment file never writes over the other's save. Each test names the journal's
// rule it guards (results/journal/README.md).
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "results/result_files.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_list.hpp"
#include "results/search.hpp"
#include "results_fixture.hpp"
#include "rt/error.hpp"
#include "rt/file_lock.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

// Rule 1: while one program is inside its change (held before its images, comments or values
// record), the other reads the files as they are and takes nothing back, and its save is refused
// with its box while its screen stays; once the first has ended, the second's save stands too.
// So too on a share that refuses the open file's lock (EINVAL, ENOLCK) and carries the process's.
TEST(TwoPrograms, Rule1_AChangeUnderWayIsNeverTakenBackByTheOther) {
    testing_support::ScriptedDisk disk;
    const struct {
        int refused;  // the error refusing the open file's lock (0: granted)
        int held;     // the write the first program is held before
    } runs[] = {{0, 2}, {0, 3}, {0, 4}, {EINVAL, 2}, {EINVAL, 3}, {EINVAL, 4}, {ENOLCK, 2}, {ENOLCK, 3}, {ENOLCK, 4}};
    for (const auto& run : runs) {
        const int held = run.held;
        SCOPED_TRACE("open file's lock refused with " + std::to_string(run.refused) + ", held before write " +
                     std::to_string(held));
        disk.refuseLocks(run.refused, 0);
        Station first;
        const rt::Bytes folder = dataFolderOf(first.r.h);
        first.q.results.DATA_FOLDER = folder;
        first.store({"first", "second"});
        Station second;  // its own folder is the current one from now on
        second.q.results.DATA_FOLDER = folder;
        second.q.results.DISPLAY_COUNT = "100";
        second.q.results.SEARCH_MODE = "1";
        first.typeExamination("Sato");
        second.typeExamination("Tanaka");
        bool ran = false;
        disk.beforeNthWrite(held, [&] {
            ran = true;
            const auto during = first.allFiles();
            EXPECT_TRUE(first.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
            EXPECT_TRUE(results::takeBackUnfinishedChange(second.q));
            EXPECT_EQ(results::resultListLines(second.q).size(), 2u);
            EXPECT_EQ(results::searchResults(second.q, "second", false).lines.size(), 1u);
            second.click("BUTTON169", {AnsYes});
            EXPECT_EQ(second.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "DATA FOLDER IN USE"}));
            EXPECT_EQ(second.control("EDIT84").text(), "Tanaka");
            EXPECT_TRUE(first.allFiles() == during);
            EXPECT_TRUE(first.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
        });
        first.click("BUTTON169", {AnsYes});
        disk.beforeNthWrite(0, nullptr);
        EXPECT_TRUE(ran);
        EXPECT_EQ(first.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
        EXPECT_EQ(first.storedName(3), "Sato");
        second.r.h.svc.dialogs.boxes.clear();
        second.click("BUTTON169", {AnsYes});
        EXPECT_EQ(second.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
        EXPECT_EQ(first.storedName(4), "Tanaka");
        for (const char* f : kFiles) EXPECT_EQ(first.file(f).size(), 4u * 2000) << f;
        EXPECT_FALSE(first.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
    }
}

// A take of the lock: '1' when it holds (kept in `kept` when given), '0' when it is refused, 'E'
// when it raised.
char take(const rt::Bytes& lockName, std::optional<rt::FileLock>* kept = nullptr) {
    try {
        std::optional<rt::FileLock> lock = rt::FileLock::tryTake(lockName);
        const char held = lock ? '1' : '0';
        if (kept) *kept = std::move(lock);
        return held;
    } catch (const rt::Error&) {
        return 'E';
    }
}

// Rule 1 between two processes: the lock one holds is seen held by the other, and is free again
// once the holder ends, however it ends. So too where a share refuses the open file's lock and
// each program falls back to the process's, or only one of them does; and the holder's second take
// is refused without letting its first go (closing a second opening of the file would drop a lock
// of the process).
TEST(TwoPrograms, Rule1_TheLockIsHeldAcrossProcessesUntilTheHolderEnds) {
    const struct {
        int holder;  // the refusal of the open file's lock in the holding process (0: granted)
        int other;   // and in the other
    } cases[] = {{0, 0}, {EINVAL, EINVAL}, {ENOLCK, ENOLCK}, {EINVAL, 0}, {0, ENOLCK}};
    for (const auto& c : cases) {
        SCOPED_TRACE("open file's lock refused with " + std::to_string(c.holder) + " in the holder, " +
                     std::to_string(c.other) + " in the other");
        Station s;
        const rt::Bytes lockName = results::resultFile(s.q, results::kLockFile);
        testing_support::ScriptedDisk disk;
        int toParent[2], toChild[2];
        ASSERT_EQ(::pipe(toParent), 0);
        ASSERT_EQ(::pipe(toChild), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            disk.refuseLocks(c.holder, 0);
            std::optional<rt::FileLock> lock;  // kept until the process ends
            const char held[2] = {take(lockName, &lock), take(lockName)};
            if (::write(toParent[1], held, 2) != 2) ::_exit(2);
            char go = 0;
            if (::read(toChild[0], &go, 1) != 1) ::_exit(2);
            ::_exit(0);
        }
        disk.refuseLocks(c.other, 0);
        char held[2] = {0, 0};
        ASSERT_EQ(::read(toParent[0], held, 2), 2);
        EXPECT_EQ(held[0], '1');  // the first take holds
        EXPECT_EQ(held[1], '0');  // the second, in the same process, is refused
        EXPECT_EQ(take(lockName), '0');
        const char go = 'x';
        ASSERT_EQ(::write(toChild[1], &go, 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A process's lock is held by its keeper, which ends a moment after the holder.
        testing_support::eventually([&] { return take(lockName) != '0'; });
        EXPECT_EQ(take(lockName), '1');
        for (const int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
    }
}

// Rule 1: no box waits for a person while its program holds the lock. While one program's box
// is up after its SAVE (the save failed, a change left unfinished was taken back first, or one
// could not be), the other program saves: its save is not kept waiting and stands (or is refused
// for the same journal, never for the lock).
TEST(TwoPrograms, Rule1_TheOtherSavesWhileABoxIsUp) {
    const struct {
        const char* what;
        std::function<void(Station&, testing_support::ScriptedDisk&)> arrange;
        rt::Bytes box;  // the first program's box during which the other saves
        std::vector<rt::Bytes> otherTitles;
    } cases[] = {
        {"the save fails",
         [](Station&, testing_support::ScriptedDisk& disk) { disk.failNthWrite(1, ENOSPC); },
         "ERROR",
         {"SAVE FILE"}},
        {"a change left unfinished is taken back first",
         [](Station& first, testing_support::ScriptedDisk&) {
             // The journal of a change to the values file that never ended.
             results::Journal left{"Left", "ID7", {}};
             left.files[0].changed = true;
             left.files[0].oldSize = left.files[0].newSize = 2000;
             first.r.h.folder.write("Zornak_F/JOURNAL.QV", results::encodeJournal(left));
         },
         "SAVE UNDONE",
         {"SAVE FILE"}},
        {"a change left unfinished cannot be taken back",
         [](Station& first, testing_support::ScriptedDisk&) {
             fs::create_directory(first.r.h.folder.path() / "Zornak_F/JOURNAL.QV");
         },
         "SAVE NOT UNDONE",
         {"SAVE FILE", "SAVE NOT UNDONE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScriptedDisk disk;
        Station first;
        first.q.results.DATA_FOLDER = dataFolderOf(first.r.h);
        first.store({"a"});
        Station other;  // its own folder is the current one from now on
        other.q.results.DATA_FOLDER = first.q.results.DATA_FOLDER;
        c.arrange(first, disk);
        first.typeExamination("Sato");
        other.typeExamination("Tanaka");
        bool shown = false;
        first.r.h.svc.dialogs.whileShown = [&](const testing_support::ShownBox& box) {
            if (box.title != c.box) return;
            shown = true;
            other.click("BUTTON169", {AnsYes});
            EXPECT_EQ(other.titles(), c.otherTitles);
        };
        first.click("BUTTON169", {AnsYes});
        EXPECT_TRUE(shown) << ::testing::PrintToString(first.titles());
        if (c.otherTitles.size() == 1) {
            EXPECT_EQ(other.control("EDIT84").text(), "");  // stored, its screen cleared
            EXPECT_EQ(first.storedName(first.records("DATA_A.QV")), "Tanaka");
        }
    }
}

// Rule 1: start-up makes a missing comment file under the lock. Another program that saves at that
// moment waits for it, and its comment record is kept: the three files hold as many records.
TEST(TwoPrograms, Rule1_StartUpsCommentFileNeverWritesOverTheOthersSave) {
    Station saver;
    saver.store({"a", "b"});
    saver.typeExamination("Sato");
    testing_support::ScriptedDisk disk;
    bool saved = false;
    const auto starting = [&](testing_support::Harness& h) {
        fs::create_directory(h.folder.path() / "Zornak_F");
        for (const char* f : {"DATA_A.QV", "DATA_B.QV"}) h.folder.write(std::string("Zornak_F/") + f, saver.file(f));
        saver.q.results.DATA_FOLDER = dataFolderOf(h);
        // The saver's SAVE at the moment start-up writes the comment file.
        disk.recordDiskSteps({}, [&](const std::string& path, off_t, const rt::Bytes&) {
            if (saved || path.find("DATA_C.QV") == std::string::npos) return;
            saved = true;
            saver.click("BUTTON169", {AnsYes});
        });
    };
    Station started(starting);
    disk.recordDiskSteps({}, {});
    ASSERT_TRUE(saved);
    // A save kept waiting by the start-up is made again.
    if (saver.control("EDIT84").text() == "Sato") {
        EXPECT_EQ(saver.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "DATA FOLDER IN USE"}));
        saver.click("BUTTON169", {AnsYes});
    }
    EXPECT_EQ(started.records("DATA_A.QV"), 3);
    EXPECT_EQ(started.records("DATA_C.QV"), 3);
    EXPECT_NE(started.record("DATA_C.QV", 3).find("comment"), std::string::npos);
}

// Rule 1: a SAVE that waits for the other program's change keeps its windows served meanwhile
// (painted, answering the window manager), and stores once that change has ended.
TEST(TwoPrograms, Rule1_ASaveWaitsWithItsWindowsServed) {
    Station s;
    std::optional<rt::FileLock> other = rt::FileLock::tryTake(results::resultFile(s.q, results::kLockFile));
    ASSERT_TRUE(other);
    s.typeExamination("Sato");
    s.r.h.svc.clock.whileServing = [&] { other.reset(); };  // the other's change ends during the wait
    s.click("BUTTON169", {AnsYes});
    EXPECT_GT(s.r.h.svc.clock.served, 0);
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
    EXPECT_EQ(s.storedName(1), "Sato");
}

// The lock is the program's own: a folder whose rights refuse its lock file (no write access, a
// read-only medium) makes SAVE name the values file, as a save there always did; a lock file that is
// no file of ours is named itself.
TEST(TwoPrograms, ARefusedLockFileIsNamedAsTheSaveAlwaysNamedIt) {
    const struct {
        const char* what;
        std::function<void(testing_support::ScriptedDisk&)> arrange;
        rt::Bytes named;
    } cases[] = {
        {"no write access", [](testing_support::ScriptedDisk& d) { d.failNthOpenOf("LOCK.QV", 1, EACCES); },
         "Zornak_F\\DATA_A.QV"},
        {"a read-only medium", [](testing_support::ScriptedDisk& d) { d.failNthOpenOf("LOCK.QV", 1, EROFS); },
         "Zornak_F\\DATA_A.QV"},
        {"a link of that name",
         [](testing_support::ScriptedDisk&) { fs::create_symlink("elsewhere", "Zornak_F/LOCK.QV"); },
         "Zornak_F\\LOCK.QV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScriptedDisk disk;
        Station s;
        s.typeExamination("Sato");
        c.arrange(disk);
        s.click("BUTTON169", {AnsYes});
        disk.failNthOpenOf("", 0, 0);
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "ERROR"}));
        EXPECT_NE(s.r.h.svc.dialogs.boxes[1].text.find(c.named), std::string::npos);
        EXPECT_EQ(s.control("EDIT84").text(), "Sato");
    }
}

}  // namespace
