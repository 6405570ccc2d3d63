// Zivedo: the start token, the deletion list, the name filter, and a whole run.
#include "deleter/zivedo.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "rt/error.hpp"
#include "rt/identity.hpp"
#include "rt/text.hpp"
#include "rt/textlist.hpp"
#include "support/child_process.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

using deleter::deletableFile;
using deleter::readDeletionList;
using deleter::startsWithToken;

TEST(Zivedo, OnlyTheStartTokenStartsIt) {
    const struct {
        const char* text;
        bool starts;
    } cases[] = {
        {"Hgpmgn_PFYH", true},    {"  Hgpmgn_PFYH \r\n", true}, {"Hgpmgn_PFYHmore", true},
        {"hgpmgn_pfyh", false},   {"Hgpmgn_PFY", false},        {"", false},
        {"x Hgpmgn_PFYH", false},
    };
    for (const auto& c : cases) EXPECT_EQ(startsWithToken(c.text), c.starts) << c.text;
}

// Which listed path Zivedo may delete: a result file's name, in the result folder, a file there.
// A path outside it is never looked at; one inside it, or the result folder, that cannot be
// looked at raises: it is never taken for a file not there.
TEST(Zivedo, DeletesOnlyResultFilesByName) {
    namespace fs = std::filesystem;
    testing_support::TempFolder folder;
    folder.write("Zornak_F/DATA_A.QV", "a");
    folder.write("Zornak_F/data_b.qv", "b");
    folder.write("Zornak_F/other.txt", "o");
    folder.write("Zornak_F/XDATA_A.QV", "x");
    fs::create_directories("Zornak_F/DATA_C.QV");
    fs::create_directories("Other_F");
    fs::create_symlink("/nonexistent-share/Other_F/DATA_A.QV", "Other_F/DATA_A.QV");
    fs::create_directory_symlink("/nonexistent-share/Zornak_F", "Gone_F");
    enum Deletable { No, Yes, Raises };
    const struct {
        const char* path;
        const char* resultFolder;
        Deletable deletable;
    } cases[] = {
        {"Zornak_F\\DATA_A.QV", "Zornak_F", Yes},
        {"Zornak_F/DATA_A.QV", "Zornak_F", Yes},
        {"Zornak_F\\data_b.qv", "Zornak_F", Yes},
        {"Zornak_F\\DATA_C.QV", "Zornak_F", No},  // a folder
        {"Zornak_F\\DATA_*.QV", "Zornak_F", No},
        {"Zornak_F\\other.txt", "Zornak_F", No},
        {"Zornak_F\\XDATA_A.QV", "Zornak_F", No},
        {"Zornak_F\\DATA_A.QV\\", "Zornak_F", No},
        {"Zornak_F", "Zornak_F", No},
        {"", "Zornak_F", No},
        {"Missing\\DATA_A.QV", "Zornak_F", No},
        {"Zornak_F\\DATA_A.QV", "Missing_F", No},   // no result folder there
        {"Other_F\\DATA_A.QV", "Zornak_F", No},     // outside: never looked at
        {"Other_F\\DATA_A.QV", "Other_F", Raises},  // a link into a share not mounted
        {"Zornak_F\\DATA_A.QV", "Gone_F", Raises},  // a result folder that cannot be reached
        {"Gone_F\\DATA_A.QV", "Zornak_F", Raises},  // nor can the folder that holds it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.resultFolder);
        if (c.deletable == Raises) {
            EXPECT_THROW(deletableFile(c.path, c.resultFolder), rt::Error);
        } else {
            EXPECT_EQ(deletableFile(c.path, c.resultFolder).has_value(), c.deletable == Yes);
        }
    }
}

TEST(Zivedo, AListItCannotReadWholeDeletesNothing) {
    testing_support::TempFolder folder;
    rt::writeTextList("ok", {{"Zornak_F\\DATA_A.QV"}, {" Zornak_F\\DATA_B.QV "}});
    const auto ok = readDeletionList("ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, (std::vector<rt::Bytes>{"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV"}));
    folder.write("empty", "");
    EXPECT_EQ(readDeletionList("empty")->size(), 0u);
    folder.write("stray", "\"Zornak_F\\DATA_A.QV\"\"\r\n");
    EXPECT_FALSE(readDeletionList("stray"));
    EXPECT_FALSE(readDeletionList("missing"));
    std::vector<std::vector<rt::Bytes>> many(deleter::kMaxListItems + 1, {"Zornak_F\\DATA_A.QV"});
    rt::writeTextList("many", many);
    EXPECT_FALSE(readDeletionList("many"));
    many.pop_back();
    rt::writeTextList("many", many);
    EXPECT_EQ(readDeletionList("many")->size(), deleter::kMaxListItems);
}

// The deletion list as Quorvex hands it over: the check of the files as they now are, then the list.
void handOver(const std::vector<rt::Bytes>& paths) {
    deleter::writeListCheck(deleter::kDeletionList, paths);
    std::vector<std::vector<rt::Bytes>> rows;
    for (const rt::Bytes& path : paths) rows.push_back({path});
    rt::writeTextList(deleter::kDeletionList, rows);
}

struct DeleterRun {
    testing_support::Harness h;
    int run() {
        deleter::Zivedo program(*h.rt, rt::Bytes("Zornak_F"));
        return program.run();
    }
};

TEST(Zivedo, WithoutTheTokenItRefusesAndTouchesNothing) {
    DeleterRun z;
    z.h.folder.write("Zornak_F/DATA_A.QV", "a");
    rt::writeTextList("DELETE_1", {{"Zornak_F\\DATA_A.QV"}});
    z.h.svc.clipboard.setText("something else");
    EXPECT_EQ(z.run(), deleter::kNothingDeleted);
    ASSERT_EQ(z.h.svc.dialogs.boxes.size(), 1u);
    EXPECT_EQ(z.h.svc.dialogs.boxes[0].title, "SORRY !");
    EXPECT_EQ(z.h.svc.dialogs.boxes[0].text, rt::sj(u8"このプログラムは、単独では実行できません。       "));
    EXPECT_EQ(z.h.svc.clipboard.text(), "");
    EXPECT_TRUE(z.h.folder.exists("Zornak_F/DATA_A.QV"));
    EXPECT_TRUE(z.h.folder.exists("DELETE_1"));
}

TEST(Zivedo, WithTheTokenItDeletesTheListedResultFilesAndTheList) {
    DeleterRun z;
    for (const char* f : {"DATA_A.QV", "DATA_B.QV", "DATA_C.QV"}) z.h.folder.write(std::string("Zornak_F/") + f, f);
    z.h.folder.write("keep.txt", "k");
    handOver({"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "keep.txt", "Zornak_F"});
    z.h.svc.clipboard.setText("Hgpmgn_PFYH");
    EXPECT_EQ(z.run(), deleter::kDeletionRun);
    EXPECT_FALSE(z.h.folder.exists("Zornak_F/DATA_A.QV"));
    EXPECT_FALSE(z.h.folder.exists("Zornak_F/DATA_B.QV"));
    EXPECT_TRUE(z.h.folder.exists("Zornak_F/DATA_C.QV"));  // not listed
    EXPECT_TRUE(z.h.folder.exists("keep.txt"));            // listed, but no result file
    EXPECT_TRUE(std::filesystem::is_directory("Zornak_F"));
    EXPECT_FALSE(z.h.folder.exists("DELETE_1"));
    EXPECT_FALSE(z.h.folder.exists("DELETE_1.CHK"));
    EXPECT_EQ(z.h.svc.clipboard.text(), "Hgpmgn_PFYH");  // the token stays
    EXPECT_TRUE(z.h.svc.dialogs.boxes.empty());
}

// Zivedo deletes only when the starter its environment names still runs once Zivedo holds its lock
// (or it was started by hand, the token alone deciding): a starter gone before Zivedo's lock may
// have let another program save in the data folder meanwhile. Otherwise nothing is deleted and the
// list stays.
TEST(Zivedo, DeletesOnlyWhileItsStarterRunsOnceItHasItsLock) {
    const struct {
        const char* starter;
        bool deletes;
    } cases[] = {
        {"this program, running", true},
        {"none: started by hand", true},
        {"killed before Zivedo's lock, another program saving then", false},
        {"its number now another process's", false},
        {"of another workstation", false},
        {"words that name none", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.starter);
        DeleterRun z;
        for (const char* f : {"DATA_A.QV", "DATA_B.QV"}) z.h.folder.write(std::string("Zornak_F/") + f, f);
        handOver({"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV"});
        const rt::ProcessMark self = z.h.svc.env.thisProcess();
        const std::string name = c.starter;
        const bool killedAtLock = name.starts_with("killed");
        testing_support::ScriptedDisk disk;
        testing_support::Pipe named;
        testing_support::ForkedChild starter(killedAtLock ? ::fork() : -1);
        if (starter.inChild()) {  // the starter: names itself, and waits to be killed
            named.writeOnly();
            z.h.folder.write("starter", deleter::starterText(z.h.svc.env.thisProcess()));
            if (!named.send("1")) ::_exit(1);
            for (;;) ::pause();
        }
        std::optional<rt::Bytes> variable = deleter::starterText(self);
        if (killedAtLock) {
            ASSERT_GT(starter.pid(), 0);
            named.readOnly();
            ASSERT_EQ(named.receive(), "1");
            variable = z.h.folder.read("starter");
            disk.beforeOpenOf("LOCK.QV", [&] {
                EXPECT_TRUE(starter.kill());
                z.h.folder.write("Zornak_F/DATA_A.QV", "saved meanwhile");
            });
        }
        if (name.starts_with("none")) variable.reset();
        if (name.starts_with("its number"))
            variable = deleter::starterText(rt::processOfTable(self, self.pid, rt::startTicksOf(self) + "0"));
        if (name.starts_with("of another")) variable = deleter::starterText({"OTHERPC", self.pid, self.started});
        if (name.starts_with("words")) variable = "started by hand";
        if (variable) z.h.svc.env.variables[deleter::kStarterVariable] = *variable;
        z.h.svc.clipboard.setText("Hgpmgn_PFYH");

        EXPECT_EQ(z.run(), c.deletes ? deleter::kDeletionRun : deleter::kNothingDeleted);
        EXPECT_EQ(z.h.folder.exists("Zornak_F/DATA_A.QV"), !c.deletes);
        EXPECT_EQ(z.h.folder.exists("Zornak_F/DATA_B.QV"), !c.deletes);
        EXPECT_EQ(z.h.folder.exists("DELETE_1"), !c.deletes);
        if (killedAtLock) {
            EXPECT_EQ(z.h.folder.read("Zornak_F/DATA_A.QV"), "saved meanwhile");
        }
        EXPECT_TRUE(z.h.svc.dialogs.boxes.empty());
        EXPECT_EQ(z.h.svc.clipboard.text(), "Hgpmgn_PFYH");
    }
}

// The starter variable: a mark written is read back whole; anything else names no starter.
TEST(Zivedo, TheStarterVariableNamesAMarkOrNone) {
    const rt::ProcessMark mark{rt::sj(u8"検査 PC"), 4242, "boot/77/pid:[1]/m/9"};
    const deleter::Starter read = deleter::starterOf(deleter::starterText(mark));
    ASSERT_EQ(read.kind, deleter::Starter::Kind::Named);
    EXPECT_EQ(read.mark.host, mark.host);
    EXPECT_EQ(read.mark.pid, mark.pid);
    EXPECT_EQ(read.mark.started, mark.started);
    EXPECT_EQ(deleter::starterOf(std::nullopt).kind, deleter::Starter::Kind::ByHand);
    for (const char* text : {"", "4242", "4242 start", "4242 start ", "0 start host", "-1 start host", "x start host",
                             "42x start host", " 4242 start host", "4242  host"})
        EXPECT_EQ(deleter::starterOf(rt::Bytes(text)).kind, deleter::Starter::Kind::Unknown) << text;
}

// A list is begun whole or not at all, whoever started Zivedo: with its check, only while
// every listed file is as its check gives it; without one (a list of an earlier release, or one
// written by hand), only while no listed file was written after the list. Otherwise nothing is
// deleted and the list and its check stay, so the three files never fall out of step.
TEST(Zivedo, WorksAListOffWholeOnlyWhileItsFilesAreAsListed) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        bool byHand, checked, changed;
        bool deleted;
    } cases[] = {
        {"by hand, as checked", true, true, false, true},
        {"by hand, one changed since its check", true, true, true, false},
        {"by its starter, one changed since its check", false, true, true, false},
        {"by hand, no check, all written before the list", true, false, false, true},
        {"by hand, no check, one written after the list", true, false, true, false},
        {"by its starter, no check, all written before the list", false, false, false, true},
        {"by its starter, no check, one written after the list", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleterRun z;
        z.h.folder.write("Zornak_F/DATA_A.QV", std::string(2000, 'a'));
        z.h.folder.write("Zornak_F/DATA_B.QV", std::string(2000, 'b'));
        handOver({"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV"});
        if (!c.checked) fs::remove("DELETE_1.CHK");
        const fs::file_time_type listed = fs::last_write_time("DELETE_1");
        for (const char* f : {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV"})
            fs::last_write_time(f, listed - std::chrono::minutes(1));
        if (c.changed) {
            // The same length, one byte of another record: only the bytes tell it, or the time.
            z.h.folder.write("Zornak_F/DATA_A.QV", std::string(1999, 'a') + "x");
            fs::last_write_time("Zornak_F/DATA_A.QV", listed + std::chrono::seconds(1));
        }
        if (!c.byHand)
            z.h.svc.env.variables[deleter::kStarterVariable] = deleter::starterText(z.h.svc.env.thisProcess());
        z.h.svc.clipboard.setText("Hgpmgn_PFYH");
        EXPECT_EQ(z.run(), deleter::kDeletionRun);
        for (const char* f : {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "DELETE_1"})
            EXPECT_EQ(z.h.folder.exists(f), !c.deleted) << f;
        EXPECT_EQ(z.h.folder.exists("DELETE_1.CHK"), c.checked && !c.deleted);
    }
}

// A listed result file still there after its delete keeps the list and its check, the proof the
// next save or run finishes the delete on; the run still tries every other listed file, as its
// program does. A list, or a listed result file, that cannot be looked at deletes nothing and stays.
TEST(Zivedo, AResultFileLeftKeepsTheListAndItsCheck) {
    namespace fs = std::filesystem;
    const char* const files[] = {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "Zornak_F/DATA_C.QV"};
    const struct {
        const char* what;
        int refusedFromPause,
            refusedToPause;  // Zivedo's pauses: after the token's read, then one after each listed file
        std::function<void(testing_support::ScriptedDisk&)> arrange;
        std::vector<bool> left;  // of DATA_A.QV, DATA_B.QV, DATA_C.QV
    } cases[] = {
        {"DATA_A.QV cannot be deleted", 1, 0, [](auto&) {}, {true, true, true}},
        {"DATA_B.QV cannot be deleted once DATA_A.QV went", 2, 3, [](auto&) {}, {false, true, false}},
        {"DATA_C.QV a link into a share not mounted",
         0,
         0,
         [](auto&) {
             fs::remove("Zornak_F/DATA_C.QV");
             fs::create_symlink("/nonexistent-share/Zornak_F/DATA_C.QV", "Zornak_F/DATA_C.QV");
         },
         {true, true, true}},
        {"the list cannot be looked at",
         0,
         0,
         [](auto& disk) { disk.failLooksAt("DELETE_1", EIO); },
         {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleterRun z;
        for (const char* f : files) z.h.folder.write(f, std::string(2000, f[14]));
        handOver({"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"});
        testing_support::ScriptedDisk disk;
        c.arrange(disk);
        int pauses = 0;
        z.h.svc.clock.whileSleeping = [&] {
            ++pauses;
            if (pauses == c.refusedFromPause)
                disk.refuseFolderOpens("Zornak_F", EACCES);  // no entry of it can be removed
            if (pauses == c.refusedToPause) disk.refuseFolderOpens("", 0);
        };
        z.h.svc.clipboard.setText("Hgpmgn_PFYH");
        EXPECT_EQ(z.run(), deleter::kDeletionRun);
        disk.refuseFolderOpens("", 0);
        disk.failLooksAt("", 0);
        for (size_t f = 0; f < 3; ++f) EXPECT_EQ(fs::exists(fs::symlink_status(files[f])), c.left[f]) << files[f];
        EXPECT_TRUE(z.h.folder.exists("DELETE_1"));
        EXPECT_TRUE(z.h.folder.exists("DELETE_1.CHK"));
    }
}

// Zivedo judges a list once, then tests each listed file again by the same rule right before its
// own delete: a record another workstation writes in between (on a share whose lock does not reach
// this one) is never deleted with the file. A listed file that held nothing at the judgement
// (DATA_A.QV made anew, empty, by the start after a Zivedo cut short) is not deleted at all: a
// record written into it since stays, and it counts as done for the list. A file no longer as
// listed right before its delete stays and keeps the list and its check; the other listed files
// still go. Left as it is (the last case): a record written after that last test, while the file
// is being removed, goes with it.
TEST(Zivedo, DeletesAListedFileOnlyWhileItIsStillAsListed) {
    namespace fs = std::filesystem;
    const char* const files[] = {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "Zornak_F/DATA_C.QV"};
    const std::string b(2000, 'B'), record = "saved meanwhile";
    // Where another workstation appends a record, and when: once the judgement has looked at the
    // last listed file, or as a listed file is being removed (A, B, C: DATA_A.QV ...).
    enum Write { NoWrite, IntoAOnceJudged, IntoBOnceJudged, IntoBAsAGoes, IntoCAsItGoes };
    const struct {
        const char* what;
        bool checked;  // the list with its check, or one of an earlier release without it
        bool emptyA;   // DATA_A.QV made anew, empty, after the hand-over
        Write write;
        std::vector<std::optional<std::string>> left;  // what A, B and C hold (none: deleted)
        bool listStays;
    } cases[] = {
        {"all as listed", true, false, NoWrite, {{}, {}, {}}, false},
        {"A made anew, empty", true, true, NoWrite, {"", {}, {}}, false},
        {"A made anew, empty, written once judged", true, true, IntoAOnceJudged, {record, {}, {}}, false},
        {"no check, A made anew, empty, written once judged", false, true, IntoAOnceJudged, {record, {}, {}}, false},
        {"B appended to as A goes", true, false, IntoBAsAGoes, {{}, b + record, {}}, true},
        {"no check, B appended to as A goes", false, false, IntoBAsAGoes, {{}, b + record, {}}, true},
        {"A made anew, empty, B appended to once judged", true, true, IntoBOnceJudged, {"", b + record, {}}, true},
        {"the limit: C appended to while it is removed", true, false, IntoCAsItGoes, {{}, {}, {}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleterRun z;
        for (const char* f : files) z.h.folder.write(f, std::string(2000, f[14]));
        handOver({"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"});
        if (!c.checked) fs::remove("DELETE_1.CHK");
        const fs::file_time_type listed = fs::last_write_time("DELETE_1");
        for (const char* f : files) fs::last_write_time(f, listed - std::chrono::minutes(1));
        if (c.emptyA) {  // the start after a Zivedo cut short
            z.h.folder.write(files[0], "");
            fs::last_write_time(files[0], listed + std::chrono::seconds(1));
        }
        // Another workstation's save, after the list was written.
        const char* into = files[c.write == IntoAOnceJudged ? 0 : c.write == IntoCAsItGoes ? 2 : 1];
        const auto save = [&] {
            std::ofstream(into, std::ios::app) << record;
            fs::last_write_time(into, listed + std::chrono::seconds(2));
        };
        testing_support::ScriptedDisk disk;
        if (c.write == IntoAOnceJudged || c.write == IntoBOnceJudged) disk.afterLookAt("DATA_C.QV", 1, save);
        if (c.write == IntoBAsAGoes) disk.beforeRemoveOf("DATA_A.QV", save);
        if (c.write == IntoCAsItGoes) disk.beforeRemoveOf("DATA_C.QV", save);
        z.h.svc.clipboard.setText("Hgpmgn_PFYH");
        EXPECT_EQ(z.run(), deleter::kDeletionRun);
        for (size_t f = 0; f < 3; ++f) {
            EXPECT_EQ(z.h.folder.exists(files[f]), c.left[f].has_value()) << files[f];
            if (c.left[f] && z.h.folder.exists(files[f])) {
                EXPECT_EQ(z.h.folder.read(files[f]), *c.left[f]) << files[f];
            }
        }
        EXPECT_EQ(z.h.folder.exists("DELETE_1"), c.listStays);
        EXPECT_EQ(z.h.folder.exists("DELETE_1.CHK"), c.checked && c.listStays);
    }
}

// A listed DATA_C.QV that is a link stands as listed at the judgement; its file is gone by the
// delete (a share unmounted meanwhile). That link is an error, never a file gone: it stays, and so
// do the list and its check, for Quorvex to name it left.
TEST(Zivedo, AListedLinkWhoseFileCannotBeReachedByItsDeleteKeepsTheList) {
    namespace fs = std::filesystem;
    DeleterRun z;
    for (const char* f : {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "elsewhere/DATA_C.QV"})
        z.h.folder.write(f, std::string(2000, f[14]));
    fs::create_symlink(fs::current_path() / "elsewhere/DATA_C.QV", "Zornak_F/DATA_C.QV");
    handOver({"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"});
    int pauses = 0;  // after the token's read, then one after each listed file
    z.h.svc.clock.whileSleeping = [&] {
        if (++pauses == 3) fs::remove("elsewhere/DATA_C.QV");
    };
    z.h.svc.clipboard.setText("Hgpmgn_PFYH");
    EXPECT_EQ(z.run(), deleter::kDeletionRun);
    EXPECT_FALSE(z.h.folder.exists("Zornak_F/DATA_A.QV"));
    EXPECT_FALSE(z.h.folder.exists("Zornak_F/DATA_B.QV"));
    EXPECT_TRUE(fs::is_symlink("Zornak_F/DATA_C.QV"));
    EXPECT_TRUE(z.h.folder.exists("DELETE_1"));
    EXPECT_TRUE(z.h.folder.exists("DELETE_1.CHK"));
}

// How a list stands is judged on the files Zivedo may delete alone: a listed file outside the
// result folder (one named like a result file in another folder, written since; one the operator
// may not read; a named pipe, which would hold a reader) is never opened and keeps nothing.
TEST(Zivedo, JudgesAListOnItsResultFilesAloneAndNeverOpensAnotherFile) {
    namespace fs = std::filesystem;
    DeleterRun z;
    for (const char* f : {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "Zornak_F/DATA_C.QV", "Other_F/DATA_B.QV"})
        z.h.folder.write(f, std::string(2000, 'r'));
    z.h.folder.write("SECRET.TXT", "not to be read");
    ::mkfifo("Other_F/DATA_C.QV", 0600);
    handOver({"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV", "SECRET.TXT", "Other_F\\DATA_B.QV",
              "Other_F\\DATA_C.QV"});
    z.h.folder.write("Other_F/DATA_B.QV", std::string(4000, 'o'));  // another folder's results, saved since
    testing_support::ScriptedDisk disk;
    bool opened = false;
    disk.beforeOpenOf("SECRET.TXT", [&] { opened = true; });
    disk.failNthOpenOf("SECRET.TXT", 1, EACCES);
    z.h.svc.clipboard.setText("Hgpmgn_PFYH");
    EXPECT_EQ(z.run(), deleter::kDeletionRun);
    EXPECT_FALSE(opened);
    for (const char* f : {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "Zornak_F/DATA_C.QV", "DELETE_1", "DELETE_1.CHK"})
        EXPECT_FALSE(z.h.folder.exists(f)) << f;
    EXPECT_EQ(z.h.folder.read("Other_F/DATA_B.QV"), std::string(4000, 'o'));
    EXPECT_EQ(z.h.folder.read("SECRET.TXT"), "not to be read");
    EXPECT_EQ(fs::status("Other_F/DATA_C.QV").type(), fs::file_type::fifo);
}

// A listed result file is deleted only inside the result folder, once links and ".." are
// resolved; a link named like a result file goes as a link, its target stays.
TEST(Zivedo, DeletesOnlyInsideTheResultFolder) {
    namespace fs = std::filesystem;
    DeleterRun z;
    const fs::path here = fs::current_path();
    for (const char* f : {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "Zornak_F/Data_B.QV",
                          "outside/Zornak_F/DATA_B.QV", "outside/DATA_A.QV", "elsewhere/DATA_C.QV", "target.txt"})
        z.h.folder.write(f, "keep?");
    fs::create_directory_symlink(here / "elsewhere", "linked");
    fs::create_directories("inner");
    fs::create_symlink(here / "target.txt", "Zornak_F/data_a.qv");
    ::mkfifo("Zornak_F/DATA_C.QV", 0600);
    const struct {
        std::string listed;
        const char* entry;  // what the path names, relative to the folder
        bool deleted;
    } cases[] = {
        {"Zornak_F\\DATA_A.QV", "Zornak_F/DATA_A.QV", true},
        {(here / "Zornak_F" / "Data_B.QV").string(), "Zornak_F/Data_B.QV", true},
        {"inner\\..\\Zornak_F\\DATA_B.QV", "Zornak_F/DATA_B.QV", true},
        {"Zornak_F\\data_a.qv", "Zornak_F/data_a.qv", true},   // the link goes
        {"Zornak_F\\DATA_C.QV", "Zornak_F/DATA_C.QV", false},  // a named pipe
        {"..\\" + here.filename().string() + "\\outside\\Zornak_F\\DATA_B.QV", "outside/Zornak_F/DATA_B.QV", false},
        {"outside\\Zornak_F\\DATA_B.QV", "outside/Zornak_F/DATA_B.QV", false},
        {(here / "outside" / "DATA_A.QV").string(), "outside/DATA_A.QV", false},
        {"linked\\DATA_C.QV", "elsewhere/DATA_C.QV", false},
    };
    std::vector<rt::Bytes> list;
    for (const auto& c : cases) list.push_back(c.listed);
    handOver(list);
    z.h.svc.clipboard.setText("Hgpmgn_PFYH");
    EXPECT_EQ(z.run(), deleter::kDeletionRun);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(c.entry)), !c.deleted) << c.listed;
    EXPECT_EQ(z.h.folder.read("target.txt"), "keep?");
    EXPECT_FALSE(z.h.folder.exists("DELETE_1"));
}

// A listed file is removed only through the folder Zivedo judged to be the result folder, and only
// the file it judged there. A folder on the path (the data folder, a folder above it, the result
// folder itself) is swapped for a link to another data folder whose DATA_A.QV (no list names it)
// holds the listed one's bytes or others: that file always stays. Swapped once the delete's check has
// compared the folders, the folder is refused: the listed files stay whole where they were moved,
// and the list and its check stay for Quorvex to name the file left. Swapped as DATA_A.QV is read
// for its last test, the folder is already held: the file read there is the one that goes, from
// where it was moved; nothing stands at the other listed names any more, and the list goes.
TEST(Zivedo, RemovesOnlyThroughTheFolderItJudged) {
    namespace fs = std::filesystem;
    const char* const names[] = {"DATA_A.QV", "DATA_B.QV", "DATA_C.QV"};
    const struct {
        const char* what;
        std::string swapped;  // below "site"; the other data folder's tree is the same below "other"
        std::string movedTo;  // where the listed files then stand
    } folders[] = {
        {"the data folder", "/data", "site/data.aside/Zornak_F/"},
        {"the folder above it", "", "site.aside/data/Zornak_F/"},
        {"the result folder itself", "/data/Zornak_F", "site/data/Zornak_F.aside/"},
    };
    // When, once the judgement has read DATA_C.QV: after the four looks of DATA_A.QV's check (the
    // result folder and the folder holding the file, each as named and as resolved), or right
    // before DATA_A.QV is read for its last test.
    const struct {
        const char* what;
        std::function<void(testing_support::ScriptedDisk&, std::function<void()>)> arm;
        bool held;  // the folder was held before the swap: the listed DATA_A.QV goes, and the list
    } moments[] = {
        {"once the check compared the folders",
         [](auto& disk, auto swap) { disk.afterLookAt("Zornak_F", 4, std::move(swap)); }, false},
        {"as the file is read for its last test",
         [](auto& disk, auto swap) { disk.beforeOpenOf("DATA_A.QV", std::move(swap)); }, true},
    };
    for (const auto& [otherHolds, otherA] :
         {std::pair{"the same bytes", std::string(2000, 'A')}, std::pair{"other bytes", std::string(2000, 'o')}})
        for (const auto& moment : moments) {
            for (const auto& c : folders) {
                SCOPED_TRACE(std::string(moment.what) + ", " + c.what + ", the other holding " + otherHolds);
                testing_support::Harness h;
                const fs::path here = fs::current_path();
                for (const char* f : names)
                    h.folder.write(std::string("site/data/Zornak_F/") + f, std::string(2000, f[5]));
                h.folder.write("other/data/Zornak_F/DATA_A.QV", otherA);
                handOver({"site\\data\\Zornak_F\\DATA_A.QV", "site\\data\\Zornak_F\\DATA_B.QV",
                          "site\\data\\Zornak_F\\DATA_C.QV"});
                const std::string swapped = "site" + c.swapped;
                bool done = false;
                const auto swap = [&] {
                    fs::rename(swapped, swapped + ".aside");
                    fs::create_directory_symlink(here / ("other" + c.swapped), swapped);
                    done = true;
                };
                testing_support::ScriptedDisk disk;
                disk.beforeOpenOf("DATA_C.QV", [&] { moment.arm(disk, swap); });
                h.svc.clipboard.setText("Hgpmgn_PFYH");
                deleter::Zivedo program(*h.rt, rt::Bytes("site\\data\\Zornak_F"));
                EXPECT_EQ(program.run(), deleter::kDeletionRun);
                EXPECT_TRUE(done);
                EXPECT_EQ(h.folder.read("other/data/Zornak_F/DATA_A.QV"), otherA);
                for (const char* f : names) {
                    const std::string at = c.movedTo + f;
                    const bool gone = moment.held && f == names[0];
                    EXPECT_EQ(h.folder.exists(at) ? h.folder.read(at) : "gone", gone ? "gone" : std::string(2000, f[5]))
                        << at;
                }
                EXPECT_EQ(h.folder.exists("DELETE_1"), !moment.held);
                EXPECT_EQ(h.folder.exists("DELETE_1.CHK"), !moment.held);
            }
        }
}

// The folders on the way to the result folder need only be searched, not read (as a home folder of
// mode 0711): Zivedo deletes there all the same, run as an ordinary user.
TEST(Zivedo, DeletesBelowFoldersItMaySearchButNotRead) {
    namespace fs = std::filesystem;
    const char* const files[] = {"site/data/Zornak_F/DATA_A.QV", "site/data/Zornak_F/DATA_B.QV"};
    testing_support::Harness h;
    for (const char* f : files) h.folder.write(f, std::string(2000, 'r'));
    handOver({"site\\data\\Zornak_F\\DATA_A.QV", "site\\data\\Zornak_F\\DATA_B.QV"});
    h.svc.clipboard.setText("Hgpmgn_PFYH");
    testing_support::ForkedChild child(fork());
    ASSERT_GE(child.pid(), 0);
    if (child.inChild()) {
        testing_support::becomeOrdinaryOwnerOfHere();
        fs::permissions("site", fs::perms(0311));
        fs::permissions("site/data", fs::perms(0311));
        deleter::Zivedo program(*h.rt, rt::Bytes("site\\data\\Zornak_F"));
        ::_exit(program.run());
    }
    EXPECT_EQ(child.exitCode(), deleter::kDeletionRun);
    fs::permissions("site", fs::perms(0755));
    fs::permissions("site/data", fs::perms(0755));
    for (const char* f : files) EXPECT_FALSE(h.folder.exists(f)) << f;
    EXPECT_FALSE(h.folder.exists("DELETE_1"));
}

// Another program holds the data folder's lock for longer than Zivedo waits, on a busy machine that
// wakes each of Zivedo's pauses late: the wait still lasts its 5 s by the clock, not a number of
// pauses, and nothing is deleted (the scripted clock's time: no real time is judged here).
TEST(Zivedo, ItsWaitForTheLockEndsByTheClock) {
    constexpr int kLateMs = 50;  // each pause's lateness
    const char* const files[] = {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "Zornak_F/DATA_C.QV"};
    for (const auto& c : testing_support::kLockKinds) {
        SCOPED_TRACE(c.kind);
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, 0);
        DeleterRun z;
        for (const char* f : files) z.h.folder.write(f, std::string(2000, ' '));
        handOver({"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"});
        testing_support::OtherHolder holder(std::string("Zornak_F\\") + deleter::kLockFile);
        ASSERT_TRUE(holder.holds());
        testing_support::VirtualClock& clock = z.h.svc.clock;
        std::vector<std::int64_t> pausesEnded;
        clock.whileSleeping = [&] {
            clock.now += kLateMs;
            pausesEnded.push_back(clock.now);
        };
        z.h.svc.clipboard.setText("Hgpmgn_PFYH");
        const std::int64_t began = clock.now;
        EXPECT_EQ(z.run(), deleter::kNothingDeleted);
        EXPECT_TRUE(holder.letGo());
        // The wait's last pause, before the one after the clipboard's read.
        ASSERT_GE(pausesEnded.size(), 2u);
        const std::int64_t waited = pausesEnded[pausesEnded.size() - 2] - began;
        EXPECT_GE(waited, deleter::kLockWaitMs);
        EXPECT_LE(waited, deleter::kLockWaitMs + kLateMs) << "past one late pause";
        for (const char* f : files) EXPECT_TRUE(z.h.folder.exists(f)) << f;
        EXPECT_TRUE(z.h.folder.exists("DELETE_1"));
    }
}

// Without a readable record of the data folder, nothing is deleted and the list stays.
TEST(Zivedo, AnUnreadableDataFolderRecordDeletesNothing) {
    testing_support::Harness h;
    h.folder.write("Zornak_F/DATA_A.QV", "a");
    rt::writeTextList("DELETE_1", {{"Zornak_F\\DATA_A.QV"}});
    h.svc.clipboard.setText("Hgpmgn_PFYH");
    deleter::Zivedo program(*h.rt, std::nullopt);
    EXPECT_EQ(program.run(), deleter::kDeletionRun);
    EXPECT_TRUE(h.folder.exists("Zornak_F/DATA_A.QV"));
    EXPECT_TRUE(h.folder.exists("DELETE_1"));
}

TEST(Zivedo, ADamagedListStaysAndNothingIsDeleted) {
    DeleterRun z;
    z.h.folder.write("Zornak_F/DATA_A.QV", "a");
    z.h.folder.write("DELETE_1", "\"Zornak_F\\DATA_A.QV\"\"\r\n");
    z.h.svc.clipboard.setText("Hgpmgn_PFYH");
    EXPECT_EQ(z.run(), deleter::kDeletionRun);
    EXPECT_TRUE(z.h.folder.exists("Zornak_F/DATA_A.QV"));
    EXPECT_TRUE(z.h.folder.exists("DELETE_1"));
}

// Random bytes as a list: it is read or refused, never more than the limit, never a crash.
TEST(Zivedo, RandomListsAreReadOrRefused) {
    testing_support::TempFolder folder;
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 400);
    for (int run = 0; run < 300; ++run) {
        std::string raw(static_cast<size_t>(length(gen)), '\0');
        for (char& c : raw) c = static_cast<char>(byte(gen));
        folder.write("DELETE_1", raw);
        const auto list = readDeletionList("DELETE_1");
        if (list) {
            ASSERT_LE(list->size(), deleter::kMaxListItems);
        }
    }
}

}  // namespace
