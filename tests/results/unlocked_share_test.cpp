// A data folder on a share whose locks keep nothing apart: one that carries no lock at all, or whose
// locks stay on each workstation (the program cannot tell the two apart). Two processes whose
// takes of both lock kinds are refused behave as two workstations there. The journal keeps their
// changes apart: a journal whose owner may still be at work is never taken back, a save waits for
// it, and one overtaken by the other's change is made again. And a take-back that could not be
// finished says the result files were not changed only when they were not. Each test names the
// journal's rule it guards (results/journal/README.md).
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "results/result_files.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_list.hpp"
#include "results/result_store.hpp"
#include "results/screen_result.hpp"
#include "results_fixture.hpp"
#include "rt/identity.hpp"
#include "support/child_process.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;
namespace fs = std::filesystem;
using testing_support::exitCode;
using testing_support::Pipe;

// A wait that takes a little real time, so that the other process moves on meanwhile.
void letTheOtherMove(Station& s) {
    s.r.h.svc.clock.whileServing = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
}

// The share: the refusal of both lock kinds, and whether the two programs run on one workstation
// (then the other's journal is told by its process) or on two (by its age).
struct Share {
    const char* what;
    int refusal;
    bool twoWorkstations;
};
const Share kShares[] = {
    {"no lock service (NFS), one workstation", ENOLCK, false},
    {"no lock service (NFS), two workstations", ENOLCK, true},
    {"no byte-range locks (SMB), two workstations", EINVAL, true},
};

// Boxes a save may show on such a share: its question, and the other's change under way.
bool expectedBox(const rt::Bytes& title) { return title == "SAVE FILE" || title == "DATA FOLDER IN USE"; }

// Presses SAVE until the examination on screen stands (a save refused while the other's change is
// under way keeps the screen). False when it never stood, or a box other than expectedBox came.
bool saveUntilStored(Station& s, const char* name) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        s.r.h.svc.dialogs.boxes.clear();
        s.click("BUTTON169", {AnsYes});
        for (const rt::Bytes& title : s.titles())
            if (!expectedBox(title)) return false;
        if (s.control("EDIT84").text() != name) return true;
    }
    return false;
}

// Rule 10: two programs save at the same moment, round after round, on a share whose locks keep
// nothing apart. Every save stands once, under its own number, with its images and comments; the
// three files are in step after every round, and no box tells of a change taken back or failed.
TEST(UnlockedShare, Rule10_TwoProgramsSavingAtOnceLoseNothing) {
    constexpr int kRounds = 12;
    for (const Share& share : kShares) {
        SCOPED_TRACE(share.what);
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(share.refusal, share.refusal);
        Station home;
        home.q.results.DATA_FOLDER = dataFolderOf(home.r.h);
        home.store({"first"});
        letTheOtherMove(home);
        if (share.twoWorkstations) home.r.h.svc.env.host = "LABPC1";
        Pipe go, done;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            go.readOnly();
            done.writeOnly();
            int code = 0;
            {
                Station other;  // its own folder is the current one from now on
                other.q.results.DATA_FOLDER = home.q.results.DATA_FOLDER;
                letTheOtherMove(other);
                if (share.twoWorkstations) other.r.h.svc.env.host = "LABPC2";
                for (int round = 1; round <= kRounds && code == 0; ++round) {
                    const std::string name = "Child" + std::to_string(round);
                    other.typeExamination(name.c_str());
                    if (go.receive().empty()) code = 3;
                    else if (!saveUntilStored(other, name.c_str())) code = 1;
                    if (!done.send(code == 0 ? "d" : "x")) ::_exit(90);
                }
            }
            ::_exit(code);
        }
        go.writeOnly();
        done.readOnly();
        bool inStep = true, parentStood = true;
        for (int round = 1; round <= kRounds; ++round) {
            const std::string name = "Parent" + std::to_string(round);
            home.typeExamination(name.c_str());
            EXPECT_TRUE(go.send("g"));
            parentStood = saveUntilStored(home, name.c_str()) && parentStood;
            if (done.receive() != "d") break;
            const size_t size = home.file("DATA_A.QV").size();
            inStep = inStep && home.file("DATA_B.QV").size() == size && home.file("DATA_C.QV").size() == size &&
                     !home.r.h.folder.exists("Zornak_F/JOURNAL.QV");
        }
        EXPECT_EQ(exitCode(child), 0);
        EXPECT_TRUE(parentStood) << ::testing::PrintToString(home.titles());
        EXPECT_TRUE(inStep);
        ASSERT_EQ(home.records("DATA_A.QV"), 1 + 2 * kRounds);
        std::multiset<rt::Bytes> names;
        for (long k = 1; k <= home.records("DATA_A.QV"); ++k) {
            names.insert(home.storedName(k));
            if (k == 1) continue;
            EXPECT_EQ(home.record("DATA_C.QV", k).substr(120, 8), " comment") << k;
            EXPECT_NE(home.record("DATA_B.QV", k).find(rt::sj(u8"画像の説明")), std::string::npos) << k;
        }
        std::multiset<rt::Bytes> expected{"first"};
        for (int round = 1; round <= kRounds; ++round) {
            expected.insert("Parent" + std::to_string(round));
            expected.insert("Child" + std::to_string(round));
        }
        EXPECT_EQ(names, expected);
    }
}

// Rules 8 and 10: one program's save is held inside its change (its images and comments written,
// its values not yet) while the other reads and saves. The reader reads the files as they are and
// takes nothing back (nor when its take-back would have been held after cutting two files while
// the first save ended); the other's save waits, and stands once the first has ended. Neither
// shows a box of a change taken back or not undone, and the first save keeps its images and
// comments.
TEST(UnlockedShare, Rule10_AChangeUnderWayInTheOtherProgramIsNeverTakenBack) {
    for (const Share& share : kShares) {
        for (const bool stalled : {false, true}) {
            SCOPED_TRACE(std::string(share.what) + (stalled ? ", the reader held after its second flush" : ""));
            testing_support::ScriptedDisk disk;
            disk.refuseLocks(share.refusal, share.refusal);
            Station home;
            home.q.results.DATA_FOLDER = dataFolderOf(home.r.h);
            home.store({"first", "second"});
            letTheOtherMove(home);
            if (share.twoWorkstations) home.r.h.svc.env.host = "LABPC1";
            Pipe held, go;
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                held.writeOnly();
                go.readOnly();
                int code = 0;
                {
                    Station other;
                    other.q.results.DATA_FOLDER = home.q.results.DATA_FOLDER;
                    if (share.twoWorkstations) other.r.h.svc.env.host = "LABPC2";
                    other.typeExamination("Sato");
                    // Held before its fourth write, the values record: the journal, images and
                    // comments are on the disk.
                    disk.beforeNthWrite(4, [&] {
                        if (!held.send("h")) ::_exit(90);
                        if (go.receive().empty()) ::_exit(3);
                    });
                    other.click("BUTTON169", {AnsYes});
                    if (other.titles() != std::vector<rt::Bytes>{"SAVE FILE"}) code = 1;
                }
                ::_exit(code);
            }
            held.readOnly();
            go.writeOnly();
            ASSERT_EQ(held.receive(), "h");
            int childCode = -2;
            const auto release = [&] {
                if (childCode != -2) return;
                EXPECT_TRUE(go.send("g"));
                childCode = exitCode(child);
            };
            const auto during = home.allFiles();
            ASSERT_TRUE(home.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
            int flushes = 0;
            if (stalled)
                disk.recordDiskSteps(
                    [&] {
                        if (++flushes == 2) release();
                    },
                    {});
            EXPECT_TRUE(results::takeBackUnfinishedChange(home.q));
            disk.recordDiskSteps({}, {});
            home.q.results.DISPLAY_COUNT = "100";
            if (childCode == -2) {
                EXPECT_EQ(results::resultListLines(home.q).size(), 2u);
                EXPECT_TRUE(home.allFiles() == during);
                EXPECT_TRUE(home.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
            }
            EXPECT_EQ(home.titles(), std::vector<rt::Bytes>{});
            // The other's save ends while this one waits.
            home.typeExamination("Tanaka");
            home.r.h.svc.clock.whileServing = release;
            home.click("BUTTON169", {AnsYes});
            release();
            EXPECT_EQ(childCode, 0);
            EXPECT_EQ(home.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
            EXPECT_EQ(home.storedName(3), "Sato");
            EXPECT_EQ(home.storedName(4), "Tanaka");
            for (const char* f : kFiles) EXPECT_EQ(home.file(f).size(), 4u * 2000) << f;
            EXPECT_EQ(home.record("DATA_C.QV", 3).substr(120, 8), " comment");
            EXPECT_FALSE(home.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
        }
    }
}

// How the share makes a journal: whole under its maker's own name and then given the journal's
// name, or, where the share keeps one name per file, made at the journal's name and then written.
struct Making {
    const char* what;
    int linkRefusal;
};
const Making kMakings[] = {{"a second name given", 0}, {"one name per file", EPERM}};

// Runs `release` at the `nth` pause of the program's waits (the first ones pass), each pause
// taking a little real time.
void releaseAtPause(Station& s, int nth, const std::function<void()>& release) {
    auto pauses = std::make_shared<int>(0);
    s.r.h.svc.clock.whileServing = [pauses, nth, release] {
        if (++*pauses >= nth) release();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
}

// Rule 11: one program's save is held after its journal was begun and before its bytes were
// written (a slow share, or a slow program on one workstation), while the other saves. Neither removes or replaces the
// other's journal: the other's save waits for the first, or is overtaken by it and made again; both stand, each under
// its own number, with no box but the question, and no journal stays.
TEST(UnlockedShare, Rule11_AJournalBeingWrittenIsLeftToItsMaker) {
    for (const Share& share : kShares) {
        for (const Making& making : kMakings) {
            SCOPED_TRACE(std::string(share.what) + ", " + making.what);
            testing_support::ScriptedDisk disk;
            disk.refuseLocks(share.refusal, share.refusal);
            disk.refuseLinks(making.linkRefusal);
            Station home;
            home.q.results.DATA_FOLDER = dataFolderOf(home.r.h);
            home.store({"first", "second"});
            if (share.twoWorkstations) home.r.h.svc.env.host = "LABPC1";
            Pipe held, go;
            testing_support::ForkedChild child(fork());
            ASSERT_GE(child.pid(), 0);
            if (child.inChild()) {
                held.writeOnly();
                go.readOnly();
                int code = 0;
                {
                    Station other;
                    other.q.results.DATA_FOLDER = home.q.results.DATA_FOLDER;
                    if (share.twoWorkstations) other.r.h.svc.env.host = "LABPC2";
                    other.typeExamination("Sato");
                    // Held before it writes its journal's bytes: under its own name first where
                    // the share gives a file a second name, else at the journal's name.
                    bool armed = false;
                    disk.recordDiskSteps({}, [&](const std::string& path, off_t, const rt::Bytes&) {
                        const size_t at = path.rfind("/JOURNAL.QV");
                        const bool atJournalName = at != std::string::npos && at + 11 == path.size();
                        if (armed || at == std::string::npos || (making.linkRefusal && !atJournalName)) return;
                        armed = true;
                        disk.beforeNthWrite(1, [&] {
                            if (!held.send("h")) ::_exit(90);
                            if (go.receive().empty()) ::_exit(3);
                        });
                    });
                    // Says once that it waits for the other's change, and waits until that has ended.
                    bool told = false;
                    other.r.h.svc.clock.whileServing = [&] {
                        if (told) return;
                        told = true;
                        if (!held.send("w")) ::_exit(90);
                        if (go.receive().empty()) ::_exit(4);
                    };
                    other.click("BUTTON169", {AnsYes});
                    if (other.titles() != std::vector<rt::Bytes>{"SAVE FILE"} ||
                        !other.control("EDIT84").text().empty())
                        code = 1;
                }
                ::_exit(code);
            }
            held.readOnly();
            go.writeOnly();
            ASSERT_EQ(held.receive(), "h");
            // The other goes on once this save has made its journal (held before its first
            // record), or once this save has waited a while; this one goes on when the other
            // waits or has ended.
            bool released = false, otherWaits = false;
            const auto release = [&] {
                if (released) return;
                released = true;
                EXPECT_TRUE(go.send("g"));
                otherWaits = held.receive(1, 60000) == "w";
            };
            disk.beforeNthWrite(2, release);
            releaseAtPause(home, 3, release);
            home.typeExamination("Tanaka");
            home.click("BUTTON169", {AnsYes});
            release();
            if (otherWaits) {
                EXPECT_TRUE(go.send("d"));
            }
            EXPECT_EQ(child.exitCode(), 0);
            EXPECT_EQ(home.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
            ASSERT_EQ(home.records("DATA_A.QV"), 4);
            EXPECT_EQ((std::multiset<rt::Bytes>{home.storedName(3), home.storedName(4)}),
                      (std::multiset<rt::Bytes>{"Sato", "Tanaka"}));
            for (const char* f : kFiles) EXPECT_EQ(home.file(f).size(), 4u * 2000) << f;
            EXPECT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
        }
    }
}

void layDown(Station& s, const Left& left) {
    for (size_t f = 0; f < 3; ++f) s.r.h.folder.write(std::string("Zornak_F/") + kFiles[f], left.files[f]);
    fs::remove("Zornak_F/JOURNAL.QV");
    if (left.journal) s.r.h.folder.write("Zornak_F/JOURNAL.QV", *left.journal);
}

// Rule 11: two workstations meet one journal whose owner is gone (another workstation stopped in
// an overwrite long ago) at the same moment. The other's take-back is held before its first write
// back; this one saves meanwhile. Only one takes the journal back: this save waits for that
// take-back and then stands; no cut takes its record out, and no journal stays.
TEST(UnlockedShare, Rule11_OneStaleJournalIsTakenBackByOneProgram) {
    for (const Share& share : {kShares[1], kShares[2]}) {
        SCOPED_TRACE(share.what);
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(share.refusal, share.refusal);
        Station home;
        home.q.results.DATA_FOLDER = dataFolderOf(home.r.h);
        home.store({"first", "second"});
        home.r.h.svc.env.host = "LABPC1";
        const Left old = leftBy(home);
        // An overwrite of record 2 stopped before its values record, its journal left (the disk
        // full from then), made on a workstation an hour ago.
        home.typeExamination("Sato");
        disk.failFromNthWrite(4, ENOSPC);
        results::storeResult(home.q, results::currentResult(home.q), {true, 2, false});
        disk.failFromNthWrite(0, 0);
        Left stopped = leftBy(home);
        ASSERT_TRUE(stopped.journal);
        const std::optional<results::Journal> journal = results::decodeJournal(*stopped.journal);
        ASSERT_TRUE(journal);
        stopped.journal = results::encodeJournal(
            *journal, results::JournalOwner{{"LABPC3", 4242, "boot/77"}, home.r.h.svc.clock.calendarSeconds() - 3600});
        layDown(home, stopped);
        Pipe held, go;
        testing_support::ForkedChild child(fork());
        ASSERT_GE(child.pid(), 0);
        if (child.inChild()) {
            held.writeOnly();
            go.readOnly();
            int code = 0;
            {
                Station other;
                other.q.results.DATA_FOLDER = home.q.results.DATA_FOLDER;
                other.r.h.svc.env.host = "LABPC2";
                // Its first write back: its second write, after its line in the index of claims.
                disk.beforeNthWrite(2, [&] {
                    if (!held.send("h")) ::_exit(90);
                    if (go.receive().empty()) ::_exit(3);
                });
                results::takeBackUnfinishedChange(other.q);
                // It took the journal back, or found it taken: never the ERROR box.
                for (const rt::Bytes& title : other.titles())
                    if (title != "SAVE UNDONE") code = 1;
            }
            ::_exit(code);
        }
        held.readOnly();
        go.writeOnly();
        ASSERT_EQ(held.receive(), "h");
        // The other's take-back goes on, to its end, once this save has waited a while.
        int childCode = -2;
        const auto release = [&] {
            if (childCode != -2) return;
            EXPECT_TRUE(go.send("g"));
            childCode = child.exitCode();
        };
        releaseAtPause(home, 3, release);
        home.r.h.svc.dialogs.boxes.clear();
        home.typeExamination("Tanaka");
        home.click("BUTTON169", {AnsYes});
        release();
        EXPECT_EQ(childCode, 0);
        EXPECT_EQ(home.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
        ASSERT_EQ(home.records("DATA_A.QV"), 3);
        EXPECT_EQ(home.storedName(3), "Tanaka");
        for (size_t f = 0; f < 3; ++f) {
            EXPECT_EQ(home.file(kFiles[f]).size(), 3u * 2000) << kFiles[f];
            EXPECT_EQ(home.file(kFiles[f]).substr(0, size_t{4000}), old.files[f]) << kFiles[f];
        }
        EXPECT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
    }
}

// A process of this workstation that runs until `stop` is sent to, or closed: its mark. One not
// ended by the test is ended on the way out.
struct RunningProcess {
    Pipe mark, stop;
    pid_t pid = -1;
    explicit RunningProcess(const rt::Bytes& host) {
        pid = fork();
        EXPECT_GE(pid, 0);
        if (pid == 0) {
            mark.writeOnly();
            stop.readOnly();
            const rt::ProcessMark self = rt::processMark(host);
            if (!mark.send(std::string(1, static_cast<char>(self.started.size())) + self.started)) ::_exit(90);
            stop.receive();
            ::_exit(0);
        }
        mark.readOnly();
        stop.writeOnly();
    }
    ~RunningProcess() {
        if (pid > 0) end();
    }
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    rt::ProcessMark received(const rt::Bytes& host) const {
        const std::string size = mark.receive();
        return {host, pid, size.empty() ? "" : mark.receive(static_cast<unsigned char>(size[0]))};
    }
    int end() {
        if (pid <= 0) return -1;
        EXPECT_TRUE(stop.send("s"));
        const int code = exitCode(pid);
        pid = -1;
        return code;
    }
};

// Rules 10 and 11: whose journal is taken back. A journal whose owner may still be at work (its
// process running in this workstation's process table, or made on another workstation less than
// the bound ago) is left: a reader reads the files as they are, a save waits and then says DATA
// FOLDER IN USE, its screen kept. Another workstation is told by its boot and process table, not
// by its name: one of the same host name (a cloned installation, a container) is another. One whose
// owner is gone (ended here, its number now another process's, this very program, this
// workstation before its restart, made on another workstation past the bound) or that names none
// (the layout before owners) is taken back as it always was. So with the lock carried and on a
// share that carries none.
TEST(JournalOwner, Rule10_AJournalIsTakenBackOnlyWhenItsOwnerIsGone) {
    Station s;
    const rt::Bytes here = s.r.h.svc.env.host;
    RunningProcess running(here);
    ASSERT_GT(running.pid, 0);
    const rt::ProcessMark alive = running.received(here);
    RunningProcess ending(here);
    ASSERT_GT(ending.pid, 0);
    const rt::ProcessMark ended = ending.received(here);
    ASSERT_EQ(ending.end(), 0);
    const rt::ProcessMark self = s.r.h.svc.env.thisProcess();
    const rt::ProcessMark elsewhere{"OTHERPC", 4242, "boot/77"};
    // This workstation's start, and marks of its host name made elsewhere or before its restart.
    const std::vector<rt::Bytes> selfParts = testing_support::startPartsOf(self),
                                 aliveParts = testing_support::startPartsOf(alive);
    // This workstation booted 30 s ago by its clock; its record holds the boot before.
    if (!selfParts[4].empty()) s.r.h.svc.clock.calendar = std::stoll(selfParts[4]) + 30 - s.r.h.svc.clock.now / 1000;
    const long long now = s.r.h.svc.clock.calendarSeconds();
    const long long booted = selfParts[4].empty() ? now : std::stoll(selfParts[4]);
    s.r.h.svc.env.boots = {"another-boot"};
    const auto sameName = [&](long long pid, const rt::Bytes& boot, const rt::Bytes& ticks, const rt::Bytes& table,
                              const rt::Bytes& machine) {
        return rt::ProcessMark{here, pid, boot + "/" + ticks + "/" + table + "/" + machine + "/" + selfParts[4]};
    };
    const rt::ProcessMark clone = sameName(alive.pid, "another-boot", aliveParts[1], selfParts[2], selfParts[3]);
    const rt::ProcessMark otherMachine = sameName(alive.pid, "another-boot", aliveParts[1], selfParts[2],
                                                  "another-machine");
    const rt::ProcessMark container = sameName(alive.pid, selfParts[0], aliveParts[1], "pid:[1]", selfParts[3]);
    // A workstation of this host name booted 30 s before this one, its clock 120 s behind: its
    // save began 90 s before this one's boot by this one's clock.
    const auto savingClone = [&](const rt::Bytes& machine) {
        return results::JournalOwner{sameName(alive.pid, "the-saver's-boot", aliveParts[1], selfParts[2], machine),
                                     booted - 90};
    };
    const struct {
        const char* owner;
        std::optional<results::JournalOwner> made;
        bool atWork;
    } owners[] = {
        {"running on this workstation", results::JournalOwner{alive, now - 3600}, true},
        {"ended on this workstation", results::JournalOwner{ended, now}, false},
        {"its number now another process's", results::JournalOwner{{here, alive.pid, selfParts[0] + "/1"}, now}, false},
        {"its host name, another machine, a minute ago", results::JournalOwner{otherMachine, now - 60}, true},
        {"its host name, another machine, at the bound",
         results::JournalOwner{otherMachine, now - results::kJournalAtWorkSeconds}, false},
        {"its host name, a clone of this installation at work since this one started",
         results::JournalOwner{clone, booted + 1}, true},
        {"its host name, a container of its own on this machine", results::JournalOwner{container, now - 60}, true},
        {"its host name, booted 30 s apart, clocks 120 s apart, the machine id equal", savingClone(selfParts[3]), true},
        {"its host name, booted 30 s apart, clocks 120 s apart, no machine id", savingClone(""), true},
        {"its host name, booted 30 s apart, clocks 120 s apart, another machine id",
         savingClone(rt::installationId("another-machine")), true},
        {"this workstation before its restart", results::JournalOwner{clone, booted - 60}, false},
        {"this very program", results::JournalOwner{self, now}, false},
        {"another workstation, a minute ago", results::JournalOwner{elsewhere, now - 60}, true},
        {"another workstation, its clock ahead", results::JournalOwner{elsewhere, now + 120}, true},
        {"another workstation, at the bound", results::JournalOwner{elsewhere, now - results::kJournalAtWorkSeconds},
         false},
        {"none (the layout before owners)", std::nullopt, false},
    };
    for (const int refusal : {0, ENOLCK}) {
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(refusal, refusal);
        for (const auto& o : owners) {
            SCOPED_TRACE(std::string(o.owner) + (refusal ? ", no lock carried" : ", the lock carried"));
            s.r.h.svc.dialogs.boxes.clear();
            fs::remove("Zornak_F/JOURNAL.QV");
            for (const char* f : kFiles) fs::remove(std::string("Zornak_F/") + f);
            s.store({"first", "second"});
            s.typeExamination("Sato");
            const Left old = leftBy(s);
            // A save stopped before its values record, its journal left (the disk full from then).
            disk.failFromNthWrite(4, ENOSPC);
            results::storeResult(s.q, results::currentResult(s.q), {});
            disk.failFromNthWrite(0, 0);
            Left stopped = leftBy(s);
            ASSERT_TRUE(stopped.journal);
            const std::optional<results::Journal> journal = results::decodeJournal(*stopped.journal);
            ASSERT_TRUE(journal);
            stopped.journal = results::encodeJournal(*journal, o.made);

            // A reader.
            layDown(s, stopped);
            s.r.h.svc.dialogs.boxes.clear();
            EXPECT_TRUE(results::takeBackUnfinishedChange(s.q));
            if (o.atWork) {
                EXPECT_TRUE(s.titles().empty());
                EXPECT_TRUE(leftBy(s) == stopped);
            } else {
                EXPECT_EQ(s.titles(), std::vector<rt::Bytes>{"SAVE UNDONE"});
                EXPECT_TRUE(leftBy(s) == old);
            }

            // A save.
            layDown(s, stopped);
            s.typeExamination("Tanaka");
            s.r.h.svc.dialogs.boxes.clear();
            s.click("BUTTON169", {AnsYes});
            if (o.atWork) {
                EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "DATA FOLDER IN USE"}));
                EXPECT_EQ(s.control("EDIT84").text(), "Tanaka");
                EXPECT_TRUE(leftBy(s) == stopped);
            } else {
                EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "SAVE UNDONE"}));
                EXPECT_EQ(s.storedName(3), "Tanaka");
                EXPECT_FALSE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
            }
        }
    }
    EXPECT_EQ(running.end(), 0);
}

// Rule 7: a take-back that stops part-way says the result files were not changed only while it is
// so; once it has put a file back, the "ERROR" box names the file it could not put back (or the
// journal it could not surely remove). The journal stays for the next try either way.
TEST(JournalTakeBack, Rule7_TheNotChangedBoxOnlyWhenNothingWasChanged) {
    // The take-back's first write and first folder flush are those of its line in the index of
    // claims (made new here): the writes back and the journal's removal come after them.
    const struct {
        const char* what;
        std::function<void(testing_support::ScriptedDisk&)> fail;
        rt::Bytes title, named;
    } cases[] = {
        {"its first write back fails", [](testing_support::ScriptedDisk& d) { d.failNthWrite(2, EIO); },
         "SAVE NOT UNDONE", "Zornak_F\\JOURNAL.QV"},
        {"the values and images put back, the comments not",
         [](testing_support::ScriptedDisk& d) { d.failNthWrite(4, EIO); }, "ERROR", "Zornak_F\\DATA_C.QV"},
        {"all put back, the journal's removal not made sure",
         [](testing_support::ScriptedDisk& d) { d.failNthFolderFlush(2, EIO); }, "ERROR", "Zornak_F\\JOURNAL.QV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScriptedDisk disk;
        Station s;
        s.store({"first", "second"});
        s.typeExamination("Sato");
        // An overwrite of record 2 stopped before its values record, which could not be put back
        // either: its images and comments records are the new ones.
        disk.failFromNthWrite(4, ENOSPC);
        results::storeResult(s.q, results::currentResult(s.q), {true, 2, false});
        disk.failFromNthWrite(0, 0);
        ASSERT_TRUE(s.r.h.folder.exists("Zornak_F/JOURNAL.QV"));
        s.r.h.svc.dialogs.boxes.clear();
        c.fail(disk);
        s.click("BUTTON169", {AnsYes});
        disk.failNthWrite(0, 0);
        disk.failNthFolderFlush(0, 0);
        ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", c.title}));
        EXPECT_NE(s.r.h.svc.dialogs.boxes.back().text.find(c.named), std::string::npos);
        EXPECT_EQ(s.control("EDIT84").text(), "Sato");
    }
}

}  // namespace
