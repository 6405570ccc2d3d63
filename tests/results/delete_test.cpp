// Deleting one result (marked in its name field) and all of them (through Zivedo).
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "deleter/zivedo.hpp"
#include "results/data_folder_file.hpp"
#include "results/result_files.hpp"
#include "results_fixture.hpp"
#include "rt/file_lock.hpp"
#include "rt/files.hpp"
#include "support/child_process.hpp"
#include "support/scripted_disk.hpp"
#include "rt/textlist.hpp"

namespace {

using namespace results_test;

struct Deleting : Station {
    rt::Form& window() { return *q.results.FORM10; }
    rt::Control& list() { return window().control("LIST4"); }
    void openWindow() { click("BUTTON168"); }
    // Three results stored and record 2 chosen in the open window, no box shown yet; the values
    // file as the three were stored.
    std::string secondOfThreeChosen() {
        store({"a", "b", "c"});
        const std::string stored = file("DATA_A.QV");
        openWindow();
        list().userSelect(1);  // record 2
        settle();
        r.h.svc.dialogs.boxes.clear();
        return stored;
    }
    void press(const char* button, const std::vector<int>& answers = {}) {
        for (int a : answers) r.h.svc.dialogs.answer(a);
        window().control(button).userClick();
        settle();
    }
    // The real deleter, run where Quorvex waits for it, in a process of its own as it runs in the
    // field (its lock is its own, not this program's).
    void deleterRuns() {
        r.h.svc.shell.whileRunning = [this] {
            testing_support::ForkedChild child(::fork());  // killed should the test leave early
            ASSERT_GE(child.pid(), 0);
            if (child.inChild()) {
                r.h.svc.enterStartedProgram();
                deleter::Zivedo program(*r.h.rt, results::recordedResultFolder());
                ::_exit(program.run());
            }
            EXPECT_EQ(child.exitCode(), deleter::kDeletionRun);
        };
    }
    // The real deleter, as above, killed at its `pause`-th pause: after the token's read, then one
    // after each listed file.
    void deleterKilledAtPause(int pause) {
        r.h.svc.shell.whileRunning = [this, pause] {
            testing_support::ForkedChild child(::fork());
            ASSERT_GE(child.pid(), 0);
            if (child.inChild()) {
                r.h.svc.enterStartedProgram();
                int pauses = 0;
                r.h.svc.clock.whileSleeping = [&] {
                    if (++pauses == pause) ::kill(::getpid(), SIGKILL);
                };
                deleter::Zivedo program(*r.h.rt, results::recordedResultFolder());
                ::_exit(program.run());
            }
            EXPECT_EQ(child.exitCode(), -1);  // killed
        };
    }
    // A Zivedo started by hand (no starter named), in a process of its own.
    void deleterRunsByHand() {
        testing_support::ForkedChild byHand(::fork());
        ASSERT_GE(byHand.pid(), 0);
        if (byHand.inChild()) {
            deleter::Zivedo program(*r.h.rt, results::recordedResultFolder());
            ::_exit(program.run());
        }
        EXPECT_EQ(byHand.exitCode(), deleter::kDeletionRun);
    }
};

TEST(DeleteOne, MarksTheChosenRecordAndListsTheRest) {
    Deleting s;
    s.store({"a", "b", "c"});
    const std::string before = s.file("DATA_A.QV");
    s.q.results.SELECTED_RECORD_NO = "      3 ";
    s.openWindow();
    s.list().userSelect(1);  // record 2
    s.settle();
    s.r.h.svc.dialogs.boxes.clear();
    s.press("BUTTON230", {AnsYes});
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"DELETE"});
    EXPECT_EQ(s.storedName(2), results::kDeletedMark);
    std::string expected = before;
    expected.replace(2000 + 786, 32, std::string(results::kDeletedMark) + std::string(21, ' '));
    EXPECT_TRUE(s.file("DATA_A.QV") == expected);  // nothing else of the record changed
    ASSERT_EQ(s.list().itemCount(), 2);
    EXPECT_EQ(s.list().item(1).substr(0, 20), "       2 |      1 | ");
    EXPECT_EQ(s.q.results.SELECTED_RECORD_NO, "      3 ");
}

// The mark reaches the file but cannot be stored for good (its flush fails), at the journal or at
// the values file: the "ERROR" box names the file, and the record and the list stay as they were.
TEST(DeleteOne, AMarkThatCannotBeStoredIsToldAndTakenBack) {
    testing_support::ScriptedDisk disk;
    const char* const named[] = {"Zornak_F\\JOURNAL.QV", "Zornak_F\\DATA_A.QV"};
    for (int failing = 1; failing <= 2; ++failing) {
        SCOPED_TRACE(failing);
        Deleting s;
        const std::string before = s.secondOfThreeChosen();
        // The whole write lands, then the flush reports the failure.
        disk.beforeNthWrite(
            failing, [] { rt::raiseErrno(EIO, true, "injected"); }, 1u << 20);
        s.press("BUTTON230", {AnsYes});
        disk.beforeNthWrite(0, nullptr);
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"DELETE", "ERROR"}));
        EXPECT_NE(s.r.h.svc.dialogs.boxes[1].text.find(named[failing - 1]), std::string::npos);
        EXPECT_TRUE(s.file("DATA_A.QV") == before);
        EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
        EXPECT_EQ(s.list().itemCount(), 3);
    }
}

// The values file is there but cannot be opened (a failing disk, no access, a full disk): the
// "ERROR" box names it, not "File Not Found", and the record and the list stay as they were.
TEST(DeleteOne, AValuesFileThatCannotBeOpenedIsNamed) {
    testing_support::ScriptedDisk disk;
    for (const int error : {EIO, EACCES, ENOSPC}) {
        SCOPED_TRACE(error);
        Deleting s;
        const std::string before = s.secondOfThreeChosen();
        disk.failNthOpenOf("DATA_A.QV", 1, error);
        s.press("BUTTON230", {AnsYes});
        disk.failNthOpenOf("", 0, 0);
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"DELETE", "ERROR"}));
        EXPECT_NE(s.r.h.svc.dialogs.boxes[1].text.find("Zornak_F\\DATA_A.QV"), std::string::npos);
        EXPECT_TRUE(s.file("DATA_A.QV") == before);
        EXPECT_EQ(s.list().itemCount(), 3);
    }
}

TEST(DeleteOne, NothingChosenNoOrAStaleLineWriteNothing) {
    Deleting s;
    s.store({"a", "b"});
    s.openWindow();
    const std::string before = s.file("DATA_A.QV");
    s.r.h.svc.dialogs.boxes.clear();
    s.press("BUTTON230");
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"not select"});
    s.list().userSelect(0);
    s.settle();
    s.press("BUTTON230", {AnsNo});
    EXPECT_EQ(s.list().selection(), -1);
    EXPECT_TRUE(s.file("DATA_A.QV") == before);
    // The line names record 2, which the file no longer holds.
    s.list().userSelect(0);
    s.settle();
    std::filesystem::resize_file("Zornak_F/DATA_A.QV", 2000);
    s.r.h.svc.dialogs.boxes.clear();
    s.press("BUTTON230", {AnsYes});
    EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"DELETE", "File Not Found"}));
    EXPECT_EQ(s.file("DATA_A.QV").size(), 2000u);
    EXPECT_EQ(s.storedName(1), "a");
}

// Rule 1 of the journal: while another program holds the data folder's lock (its save under way),
// neither delete writes anything or starts Zivedo; the box says another Quorvex is saving.
TEST(DeleteOne, NothingIsDeletedWhileAnotherProgramSaves) {
    const struct {
        const char* button;
        std::vector<int> answers;
        std::vector<rt::Bytes> titles;
    } cases[] = {
        {"BUTTON230", {AnsYes}, {"DELETE", "DATA FOLDER IN USE"}},
        {"BUTTON231", {AnsYes, AnsYes}, {"File All Delete", "File All Delete", "DATA FOLDER IN USE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Deleting s;
        s.store({"a", "b"});
        s.openWindow();
        s.deleterRuns();
        s.list().userSelect(0);
        s.settle();
        const auto before = s.allFiles();
        const std::optional<rt::FileLock> other = rt::FileLock::tryTake("Zornak_F\\LOCK.QV");
        ASSERT_TRUE(other);
        s.r.h.svc.dialogs.boxes.clear();
        s.press(c.button, c.answers);
        EXPECT_EQ(s.titles(), c.titles);
        EXPECT_TRUE(s.allFiles() == before);
        EXPECT_TRUE(s.r.h.svc.shell.started.empty());
    }
}

// Rule 1 of the journal: a delete's box never waits for a person with the data folder's lock held
// (the other program's save would wait on it), and the delete of all results holds the lock over
// Zivedo's whole run.
TEST(DeleteOne, NoBoxIsShownWithTheLockHeld) {
    const struct {
        const char* button;
        std::vector<int> answers;
        std::function<void(Deleting&, testing_support::ScriptedDisk&)> arrange;
    } cases[] = {
        {"BUTTON230", {AnsYes}, [](Deleting&, testing_support::ScriptedDisk& disk) { disk.failNthWrite(1, ENOSPC); }},
        {"BUTTON231", {AnsYes, AnsYes}, [](Deleting&, testing_support::ScriptedDisk&) {}},  // the files stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        testing_support::ScriptedDisk disk;
        Deleting s;
        s.secondOfThreeChosen();
        c.arrange(s, disk);
        bool heldWhileRunning = false, freeDuringTheBox = false;
        s.r.h.svc.shell.whileRunning = [&] { heldWhileRunning = !rt::FileLock::tryTake("Zornak_F\\LOCK.QV"); };
        s.r.h.svc.dialogs.whileShown = [&](const testing_support::ShownBox& box) {
            if (box.title == "ERROR") freeDuringTheBox = rt::FileLock::tryTake("Zornak_F\\LOCK.QV").has_value();
        };
        s.press(c.button, c.answers);
        ASSERT_FALSE(s.titles().empty());
        EXPECT_EQ(s.titles().back(), "ERROR");
        EXPECT_TRUE(freeDuringTheBox);
        EXPECT_EQ(heldWhileRunning, std::string(c.button) == "BUTTON231");  // only the delete of all runs Zivedo
    }
}

TEST(DeleteAll, HandsTheFilesToZivedoAndListsNothing) {
    Deleting s;
    s.store({"a", "b"});
    s.q.results.RESULT_LOADED = 1;
    s.openWindow();
    s.deleterRuns();
    s.r.h.svc.dialogs.boxes.clear();
    s.press("BUTTON231", {AnsYes, AnsYes});
    EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete"}));
    EXPECT_EQ(s.r.h.svc.shell.started, std::vector<rt::Bytes>{"Zivedo.EXE"});
    for (const char* f : kFiles) EXPECT_FALSE(s.r.h.folder.exists(std::string("Zornak_F/") + f)) << f;
    EXPECT_FALSE(s.r.h.folder.exists("DELETE_1"));
    EXPECT_FALSE(s.r.h.folder.exists("DELETE_1.CHK"));
    EXPECT_EQ(s.list().itemCount(), 0);
    EXPECT_EQ(s.q.results.RESULT_LOADED, 0);
    // The token alone on the clipboard, and this program as Zivedo's starter in its environment.
    EXPECT_EQ(s.r.h.svc.clipboard.text(), "Hgpmgn_PFYH");
    const rt::Shell::Variables& variables = s.r.h.svc.shell.startedWith;
    ASSERT_EQ(variables.size(), 1u);
    EXPECT_EQ(variables[0].first, deleter::kStarterVariable);
    const deleter::Starter starter = deleter::starterOf(variables[0].second);
    ASSERT_EQ(starter.kind, deleter::Starter::Kind::Named);
    EXPECT_EQ(starter.mark.pid, ::getpid());
    EXPECT_TRUE(s.r.h.svc.env.running(starter.mark));
    EXPECT_EQ(s.r.h.svc.clipboard.text().find(s.r.h.svc.env.machineId), rt::Bytes::npos) << "it stays on its machine";
    EXPECT_TRUE(s.window().control("EDIT171").hasFocus());
    // An empty list: the database is already gone.
    s.r.h.svc.dialogs.boxes.clear();
    s.press("BUTTON231");
    EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"File Already Delete"});
}

TEST(DeleteAll, TheListFileNamesEachFoundFileQuoted) {
    Deleting s;
    s.store({"a"});
    s.openWindow();
    std::string list;
    s.r.h.svc.shell.whileRunning = [&] { list = s.r.h.folder.read("DELETE_1"); };
    s.press("BUTTON231", {AnsYes, AnsYes});
    EXPECT_EQ(list, "\"Zornak_F\\DATA_A.QV\"\r\n\"Zornak_F\\DATA_B.QV\"\r\n\"Zornak_F\\DATA_C.QV\"\r\n\x1a");
}

struct Failing {
    const char* what;
    std::function<void(Deleting&)> arrange;
    rt::Bytes named;  // the file the "ERROR" box names
};

// Every failure is told, and the opened result stays tied to its record while the values file is
// still there.
TEST(DeleteAll, FailuresAreTold) {
    const Failing cases[] = {
        {"the deleter ends and leaves the files", [](Deleting&) {}, "Zornak_F\\DATA_A.QV"},
        {"the deleter does not start", [](Deleting& s) { s.r.h.svc.shell.startFails = true; }, "Zivedo.EXE"},
        {"the list cannot be written", [](Deleting&) { std::filesystem::create_directory("DELETE_1"); }, "DELETE_1"},
    };
    for (const Failing& c : cases) {
        SCOPED_TRACE(c.what);
        Deleting s;
        s.store({"a"});
        s.q.results.RESULT_LOADED = 1;
        s.openWindow();
        c.arrange(s);
        s.r.h.svc.dialogs.boxes.clear();
        s.press("BUTTON231", {AnsYes, AnsYes});
        ASSERT_EQ(s.titles().size(), 3u);
        EXPECT_EQ(s.titles()[2], "ERROR");
        EXPECT_NE(s.r.h.svc.dialogs.boxes[2].text.find(c.named), std::string::npos);
        EXPECT_TRUE(s.r.h.folder.exists("Zornak_F/DATA_A.QV"));
        EXPECT_EQ(s.q.results.RESULT_LOADED, 1);
        EXPECT_EQ(s.list().itemCount(), 1);
    }
}

// A deleter still at work when the wait for it ends keeps the data folder's lock until it has
// ended: no save of another program writes into a folder whose files are still going. The files
// it is still to delete are not named as left: the box says it is still deleting.
TEST(DeleteAll, ADeleterRunningPastTheWaitKeepsTheLockUntilItEnds) {
    Deleting s;
    s.store({"a"});
    s.q.results.RESULT_LOADED = 1;
    s.openWindow();
    s.r.h.svc.shell.runsPastTheWait = true;
    s.r.h.svc.dialogs.boxes.clear();
    s.press("BUTTON231", {AnsYes, AnsYes});
    ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete", "File All Delete"}));
    EXPECT_EQ(s.r.h.svc.dialogs.boxes[2].text,
              rt::sj(u8"Zivedo が測定結果のファイルをまだ削除しています。") + "\r\n" +
                  rt::sj(u8"削除が終わるまで、このデータフォルダには保存できません。"));
    EXPECT_TRUE(s.r.h.folder.exists("Zornak_F/DATA_A.QV"));  // still there when the wait ends
    EXPECT_EQ(s.q.results.RESULT_LOADED, 1);
    EXPECT_FALSE(rt::FileLock::tryTake("Zornak_F\\LOCK.QV")) << "let go while the deleter still runs";
    s.r.h.svc.shell.endProgram();
    EXPECT_TRUE(rt::FileLock::tryTake("Zornak_F\\LOCK.QV")) << "kept after the deleter ended";
}

// Zivedo stopped between its deletes (killed after its first or its second) leaves DATA_A.QV gone
// and records of the deleted database in the files after it, with its list and check, which prove
// them confirmed for deletion. The next SAVE finishes that delete before it writes, and says so:
// the three files then hold the new result alone, one record each.
TEST(DeleteAll, ASaveFinishesADeleteCutShortBetweenZivedosDeletes) {
    const struct {
        const char* what;
        int killedAtPause;  // Zivedo's pauses: after the token's read, then one after each listed file
        std::vector<rt::Bytes> left;
    } cases[] = {
        {"killed after its first delete", 2, {"Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"}},
        {"killed after its second delete", 3, {"Zornak_F\\DATA_C.QV"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deleting s;
        s.store({"a", "b"});
        s.openWindow();
        s.deleterKilledAtPause(c.killedAtPause);
        s.r.h.svc.dialogs.boxes.clear();
        s.press("BUTTON231", {AnsYes, AnsYes});
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete", "ERROR"}));
        EXPECT_NE(s.r.h.svc.dialogs.boxes[2].text.find(c.left.front()), std::string::npos);
        EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/DATA_A.QV"));
        s.r.h.svc.shell.whileRunning = nullptr;
        s.r.h.svc.dialogs.boxes.clear();

        s.typeExamination("new");
        s.click("BUTTON169", {AnsYes});
        for (const char* f : kFiles) EXPECT_EQ(s.records(f), 1) << f;
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "File All Delete"}));
        for (const rt::Bytes& removed : c.left)
            EXPECT_NE(s.r.h.svc.dialogs.boxes[1].text.find(removed), std::string::npos) << removed;
        EXPECT_EQ(s.storedName(1), "new");
        // The delete is whole: its list and check have done their work.
        EXPECT_FALSE(s.r.h.folder.exists("DELETE_1"));
        EXPECT_FALSE(s.r.h.folder.exists("DELETE_1.CHK"));
    }
}

// A delete of all results on a share that numbers files anew at each look: Zivedo tells the listed
// folder from the result folder by the paths they resolve to, so it deletes there as on a local
// disk. Where it cannot tell (a look at the folder fails in Zivedo), it deletes nothing, the list
// and its check stay, and the box names the first file left.
TEST(DeleteAll, DeletesOnAShareThatNumbersFilesAnewAndNothingWhereTheFolderCannotBeTold) {
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "the folder told by its path" : "a look at the result folder failing in Zivedo");
        testing_support::ScriptedDisk disk;
        disk.numberFilesAnewAtEachLook();
        Deleting s;
        s.store({"a", "b"});
        s.openWindow();
        const auto before = s.allFiles();
        s.r.h.svc.shell.whileRunning = [&] {
            testing_support::ForkedChild child(::fork());
            ASSERT_GE(child.pid(), 0);
            if (child.inChild()) {
                if (!told) disk.failLooksAt("Zornak_F", EIO);
                s.r.h.svc.enterStartedProgram();
                deleter::Zivedo program(*s.r.h.rt, results::recordedResultFolder());
                ::_exit(program.run());
            }
            EXPECT_EQ(child.exitCode(), deleter::kDeletionRun);
        };
        s.r.h.svc.dialogs.boxes.clear();
        s.press("BUTTON231", {AnsYes, AnsYes});
        if (told) {
            EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete"}));
            for (const char* f : kFiles) EXPECT_FALSE(s.r.h.folder.exists(std::string("Zornak_F/") + f)) << f;
        } else {
            ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete", "ERROR"}));
            EXPECT_NE(s.r.h.svc.dialogs.boxes[2].text.find("Zornak_F\\DATA_A.QV"), std::string::npos);
            EXPECT_TRUE(s.allFiles() == before);
        }
        EXPECT_EQ(s.r.h.folder.exists("DELETE_1"), !told);
        EXPECT_EQ(s.r.h.folder.exists("DELETE_1.CHK"), !told);
    }
}

// A hand-over whose Zivedo ended deleting nothing leaves its list. A Zivedo started later by hand
// (the token still on the clipboard) judges it against the files as they are now: after a result
// saved since the list, or one result deleted since (which changes DATA_A.QV alone), the list no
// longer stands as checked, and all three files and the list stay, so the files never fall out of
// step; the files as they were listed all go. (A file found changed only right before its own
// delete stays while the others go: Zivedo's own tests.)
TEST(DeleteAll, ALeftListNeverDeletesAResultSavedAfterIt) {
    const struct {
        const char* what;
        std::function<void(Deleting&)> since;
        bool deleted;
    } cases[] = {
        {"nothing saved since", [](Deleting&) {}, true},
        {"a result saved after the list", [](Deleting& s) { s.store({"new"}); }, false},
        {"one result deleted after the list",
         [](Deleting& s) {
             s.list().userSelect(1);  // record 2
             s.settle();
             s.r.h.svc.dialogs.boxes.clear();
             s.press("BUTTON230", {AnsYes});
             ASSERT_EQ(s.titles(), std::vector<rt::Bytes>{"DELETE"});
             ASSERT_EQ(s.storedName(2), results::kDeletedMark);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deleting s;
        s.store({"a", "b", "c"});
        s.openWindow();
        s.r.h.svc.shell.whileRunning = [] {};  // the first Zivedo ends, deleting nothing
        s.r.h.svc.dialogs.boxes.clear();
        s.press("BUTTON231", {AnsYes, AnsYes});
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete", "ERROR"}));
        ASSERT_TRUE(s.r.h.folder.exists("DELETE_1"));
        c.since(s);
        const auto before = s.allFiles();

        s.deleterRunsByHand();  // a second Zivedo
        if (c.deleted) {
            for (const char* f : kFiles) EXPECT_FALSE(s.r.h.folder.exists(std::string("Zornak_F/") + f)) << f;
            EXPECT_FALSE(s.r.h.folder.exists("DELETE_1"));
            EXPECT_FALSE(s.r.h.folder.exists("DELETE_1.CHK"));
        } else {
            EXPECT_TRUE(s.allFiles() == before);
            EXPECT_TRUE(s.r.h.folder.exists("DELETE_1"));
            EXPECT_TRUE(s.r.h.folder.exists("DELETE_1.CHK"));
        }
    }
}

// Zivedo stopped after its first delete, the machine switched off, and Quorvex started again: its
// start makes the missing DATA_A.QV anew, empty. That empty file holds nothing the operator could
// lose, so the list and its check still prove DATA_B.QV and DATA_C.QV confirmed for deletion: the
// next SAVE finishes the delete, or a Zivedo started by hand does, and nothing is set aside.
TEST(DeleteAll, ADeleteCutShortIsFinishedAfterAStart) {
    for (const bool byHand : {true, false}) {
        SCOPED_TRACE(byHand ? "finished by Zivedo started by hand" : "finished by the next save");
        Deleting s;
        s.store({"a", "b"});
        s.openWindow();
        s.deleterKilledAtPause(2);  // after its first delete
        s.r.h.svc.dialogs.boxes.clear();
        s.press("BUTTON231", {AnsYes, AnsYes});
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete", "ERROR"}));
        s.r.h.svc.shell.whileRunning = nullptr;
        s.q.rt.runStep([&] { prepareResultFiles(s.q); }, 1);  // the start's step for the result files
        ASSERT_TRUE(s.r.h.folder.exists("Zornak_F/DATA_A.QV"));
        ASSERT_EQ(s.file("DATA_A.QV"), "");
        s.r.h.svc.dialogs.boxes.clear();

        if (byHand) {
            s.deleterRunsByHand();
            for (const char* f : {"DATA_B.QV", "DATA_C.QV"})
                EXPECT_FALSE(s.r.h.folder.exists(std::string("Zornak_F/") + f)) << f;
            EXPECT_EQ(s.records("DATA_A.QV"), 0);
        } else {
            s.typeExamination("new");
            s.click("BUTTON169", {AnsYes});
            ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "File All Delete"}));
            for (const char* removed : {"Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"})
                EXPECT_NE(s.r.h.svc.dialogs.boxes[1].text.find(removed), std::string::npos) << removed;
            for (const char* f : kFiles) EXPECT_EQ(s.records(f), 1) << f;
            EXPECT_EQ(s.storedName(1), "new");
        }
        EXPECT_FALSE(s.r.h.folder.exists("DELETE_1"));
        EXPECT_FALSE(s.r.h.folder.exists("DELETE_1.CHK"));
        for (const auto& entry : std::filesystem::directory_iterator("Zornak_F"))
            EXPECT_EQ(entry.path().filename().string().find(".KEPT"), std::string::npos) << entry.path();
    }
}

// A listed file that is there but empty when the operator deletes all results (DATA_A.QV made anew
// by another workstation's start after its Zivedo was cut short, while this list still shows the
// results): Zivedo leaves it, as it holds nothing to lose, and deletes the rest, the list and its
// check. Quorvex takes the empty file for gone: no "ERROR" names it.
TEST(DeleteAll, AnEmptyListedFileLeftIsNoFailure) {
    Deleting s;
    s.store({"a", "b"});
    s.openWindow();
    s.r.h.folder.write("Zornak_F/DATA_A.QV", "");
    s.deleterRuns();
    s.r.h.svc.dialogs.boxes.clear();
    s.press("BUTTON231", {AnsYes, AnsYes});
    EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete"}));
    EXPECT_TRUE(s.r.h.folder.exists("Zornak_F/DATA_A.QV"));
    EXPECT_EQ(s.file("DATA_A.QV"), "");
    for (const char* f : {"DATA_B.QV", "DATA_C.QV"})
        EXPECT_FALSE(s.r.h.folder.exists(std::string("Zornak_F/") + f)) << f;
    EXPECT_FALSE(s.r.h.folder.exists("DELETE_1"));
    EXPECT_FALSE(s.r.h.folder.exists("DELETE_1.CHK"));
    EXPECT_EQ(s.list().itemCount(), 0);
}

}  // namespace
