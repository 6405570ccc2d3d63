// The state a delete of all results cut short leaves, DATA_A.QV holding no record while DATA_B.QV
// and DATA_C.QV still hold records, is also what a values file lost to a person, a sync tool or a
// share's hiccup leaves. A save settles it only on proof of what the operator confirmed for
// deletion; without it, no earlier record's images or comments are lost. And the settling never
// runs while another program's change is under way.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "deleter/handover.hpp"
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
        // The hand-over as a delete of all results writes it, its Zivedo stopped after DATA_A.QV.
        const std::vector<rt::Bytes> listed{"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"};
        deleter::writeListCheck(deleter::kDeletionList, listed);
        rt::writeTextList(deleter::kDeletionList, {{listed[0]}, {listed[1]}, {listed[2]}});
        fs::remove("Zornak_F/DATA_A.QV");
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

// The save that sets leftovers aside, killed after each of its flushes to the disk: whatever the
// stop left, the next save in a fresh start keeps both earlier files whole, once each, and leaves
// the three files in step with no journal behind.
TEST(CutShortDelete, ASaveKilledWhileItSetsLeftoversAsideLosesNothing) {
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed after flush " + std::to_string(step));
        const fs::path left = fs::temp_directory_path() / ("quorvex-kept-" + std::to_string(::getpid()));
        std::string images, comments;
        int exit = 0;
        {
            Station s;
            s.store({"a", "b"});
            images = s.file("DATA_B.QV");
            comments = s.file("DATA_C.QV");
            fs::remove("Zornak_F/DATA_A.QV");
            s.typeExamination("killed");
            testing_support::ForkedChild child(fork());
            ASSERT_GE(child.pid(), 0);
            if (child.inChild()) {
                testing_support::ScriptedDisk disk;
                int flushes = 0;
                disk.recordDiskSteps(
                    [&] {
                        if (++flushes == step) ::kill(::getpid(), SIGKILL);
                    },
                    {});
                s.click("BUTTON169", {AnsYes});
                ::_exit(0);
            }
            exit = child.exitCode();
            fs::remove_all(left);
            fs::copy("Zornak_F", left);
        }
        Station s;
        fs::remove_all("Zornak_F");
        fs::copy(left, "Zornak_F");
        fs::remove_all(left);
        s.typeExamination("next");
        s.click("BUTTON169", {AnsYes});
        EXPECT_EQ(s.file("DATA_B.QV.KEPT1"), images);
        EXPECT_EQ(s.file("DATA_C.QV.KEPT1"), comments);
        EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/DATA_B.QV.KEPT2"));
        EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
        const long stored = s.records("DATA_A.QV");
        EXPECT_EQ(s.storedName(stored), "next");
        for (const char* f : kFiles) EXPECT_EQ(s.records(f), stored) << f;
        if (exit == 0) break;  // the save ended before this flush: every step was tried
        ASSERT_EQ(exit, -1) << "killed";
        ASSERT_LT(step, 40);
    }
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
