// A result file that cannot be looked at (a link into a share that is not mounted, a share that
// cannot answer for it) is never taken for one that is not there: whatever step meets it names it
// in the "ERROR" box and makes, replaces or deletes nothing.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "results/result_files.hpp"
#include "results_fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;

// How the result file `name` is out of reach.
struct OutOfReach {
    const char* what;
    std::function<void(const char* name, testing_support::ScriptedDisk&)> arrange;
};

const OutOfReach kOutOfReach[] = {
    {"a link into a share not mounted",
     [](const char* name, testing_support::ScriptedDisk&) {
         const fs::path path = fs::path("Zornak_F") / name;
         fs::remove(path);
         fs::create_symlink(fs::path("/nonexistent-share/Zornak_F") / name, path);
     }},
    {"a share that cannot answer for it",
     [](const char* name, testing_support::ScriptedDisk& disk) {
         fs::remove(fs::path("Zornak_F") / name);
         disk.failLooksAt(std::string("Zornak_F/") + name, EIO);
     }},
};

// What stands at the result file's name, as the test left it: the link, or nothing made there.
void expectLeftAsItWas(const OutOfReach& reach, const char* name) {
    const fs::path path = fs::path("Zornak_F") / name;
    if (reach.what == kOutOfReach[0].what) EXPECT_TRUE(fs::is_symlink(path)) << name;
    else EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << name;
}

bool boxNames(Station& s, size_t box, const char* name) {
    return s.r.h.svc.dialogs.boxes.size() > box &&
           s.r.h.svc.dialogs.boxes[box].text.find(std::string("Zornak_F\\") + name) != std::string::npos;
}

// At start: the values file is never made anew over what cannot be seen, nor the comments file
// padded anew in its place.
TEST(NotThere, AtStartAResultFileOutOfReachIsNamedAndNothingIsMade) {
    for (const OutOfReach& reach : kOutOfReach) {
        for (const char* name : {"DATA_A.QV", "DATA_C.QV"}) {
            SCOPED_TRACE(std::string(reach.what) + ": " + name);
            Station s;
            s.store({"a", "b"});
            testing_support::ScriptedDisk disk;
            reach.arrange(name, disk);
            s.r.h.svc.dialogs.boxes.clear();
            s.q.rt.runStep([&] { prepareResultFiles(s.q); }, 1);
            disk.failLooksAt("", 0);
            EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"ERROR"});
            EXPECT_TRUE(boxNames(s, 0, name));
            expectLeftAsItWas(reach, name);
        }
    }
}

// At SAVE: an images or comments file out of reach is named at once; it is neither made anew (the
// journal would say the save made it) nor waited for as another program's save.
TEST(NotThere, AtSaveAResultFileOutOfReachIsNamedAndNothingIsWritten) {
    for (const OutOfReach& reach : kOutOfReach) {
        for (const char* name : {"DATA_B.QV", "DATA_C.QV"}) {
            SCOPED_TRACE(std::string(reach.what) + ": " + name);
            Station s;
            s.store({"a", "b"});
            const std::string values = s.file("DATA_A.QV");
            testing_support::ScriptedDisk disk;
            reach.arrange(name, disk);
            s.typeExamination("new");
            s.click("BUTTON169", {AnsYes});
            disk.failLooksAt("", 0);
            EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "ERROR"}));
            EXPECT_TRUE(boxNames(s, 1, name));
            EXPECT_EQ(s.file("DATA_A.QV"), values);
            expectLeftAsItWas(reach, name);
            EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
            EXPECT_EQ(s.control("EDIT84").text(), "new");  // the screen stays for another try
        }
    }
}

// At a delete of all results: a result file out of reach is named, and nothing is handed over,
// so the files that can be seen are not deleted without it.
TEST(NotThere, AtADeleteOfAllAResultFileOutOfReachIsNamedAndNothingIsDeleted) {
    for (const OutOfReach& reach : kOutOfReach) {
        SCOPED_TRACE(reach.what);
        Station s;
        s.store({"a", "b"});
        const std::string values = s.file("DATA_A.QV"), comments = s.file("DATA_C.QV");
        s.click("BUTTON168");
        testing_support::ScriptedDisk disk;
        reach.arrange("DATA_B.QV", disk);
        s.r.h.svc.dialogs.boxes.clear();
        for (int answer : {AnsYes, AnsYes}) s.r.h.svc.dialogs.answer(answer);
        s.q.results.FORM10->control("BUTTON231").userClick();
        s.settle();
        disk.failLooksAt("", 0);
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"File All Delete", "File All Delete", "ERROR"}));
        EXPECT_TRUE(boxNames(s, 2, "DATA_B.QV"));
        EXPECT_TRUE(s.r.h.svc.shell.started.empty());
        EXPECT_FALSE(s.r.h.folder.exists("DELETE_1"));
        EXPECT_EQ(s.file("DATA_A.QV"), values);
        EXPECT_EQ(s.file("DATA_C.QV"), comments);
        expectLeftAsItWas(reach, "DATA_B.QV");
    }
}

// Once a save's journal is made, the files are looked at again (another program's change may have
// ended meanwhile); a look that fails there names the file it failed at, whichever it is, and
// nothing is written: in a first save, which makes every file, and in a save that sets leftovers
// of a lost values file aside first.
TEST(NotThere, ALookThatFailsOnceTheJournalIsMadeNamesItsFile) {
    const struct {
        const char* what;
        std::function<void(Station&)> lay;
    } saves[] = {
        {"a first save into an empty result folder", [](Station&) { fs::remove("Zornak_F/DATA_A.QV"); }},
        {"a save setting leftovers aside",
         [](Station& s) {
             s.store({"a", "b"});
             fs::remove("Zornak_F/DATA_A.QV");
         }},
    };
    for (const auto& save : saves) {
        for (const char* name : kFiles) {
            SCOPED_TRACE(std::string(save.what) + ": " + name);
            Station s;
            save.lay(s);
            const std::array<std::string, 3> before = s.allFiles();
            testing_support::ScriptedDisk disk;
            // From the first write on (the journal's own), every look at the file fails.
            disk.beforeNthWrite(1, [&disk, name] { disk.failLooksAt(std::string("Zornak_F/") + name, EIO); });
            s.typeExamination("new");
            s.click("BUTTON169", {AnsYes});
            disk.failLooksAt("", 0);
            EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "ERROR"}));
            EXPECT_TRUE(boxNames(s, 1, name)) << s.r.h.svc.dialogs.boxes.back().text;
            EXPECT_EQ(s.allFiles(), before);
            EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
            EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/DATA_B.QV.KEPT1"));
        }
    }
}

// At SAVE, a result folder that cannot be looked at (a share that cannot answer for it, a folder
// on the way that may not be searched) gets the box of a result folder not there, which sends the
// operator to the data folder's setting: nothing is written, the program and the screen stay.
TEST(NotThere, AtSaveAResultFolderOutOfReachIsToldAsNotThere) {
    for (const int error : {EIO, EACCES}) {
        SCOPED_TRACE(error);
        Station s;
        s.store({"a"});
        const std::array<std::string, 3> before = s.allFiles();
        testing_support::ScriptedDisk disk;
        disk.failLooksAt("Zornak_F", error);
        s.typeExamination("new");
        s.click("BUTTON169");
        disk.failLooksAt("", 0);
        EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"File Not Found"});
        EXPECT_FALSE(s.r.h.ended());
        EXPECT_EQ(s.allFiles(), before);
        EXPECT_EQ(s.control("EDIT84").text(), "new");
    }
}

// At a save that would set leftovers aside, a kept name that cannot be looked at is never taken
// for a free one: the box names it, and nothing is set aside or saved.
TEST(NotThere, AtSaveAKeptNameOutOfReachIsNamedAndNothingIsSetAside) {
    Station s;
    s.store({"a", "b"});
    fs::remove("Zornak_F/DATA_A.QV");
    const std::array<std::string, 3> before = s.allFiles();
    testing_support::ScriptedDisk disk;
    disk.failLooksAt("Zornak_F/DATA_B.QV.KEPT1", EIO);
    s.typeExamination("new");
    s.click("BUTTON169", {AnsYes});
    disk.failLooksAt("", 0);
    EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "ERROR"}));
    EXPECT_TRUE(boxNames(s, 1, "DATA_B.QV.KEPT1"));
    EXPECT_EQ(s.allFiles(), before);
    EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
}

}  // namespace
