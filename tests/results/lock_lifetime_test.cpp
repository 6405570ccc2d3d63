// The data folder's lock for exactly as long as it must hold: through Zivedo's whole run, whatever
// becomes of the Quorvex that started it; never given up by a passing refusal of the lock service;
// and a program that asks again and again while its own lock is kept opens no descriptor each time.
// Each table runs on the open file's lock and on the process's (a share refusing the former).
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "deleter/zivedo.hpp"
#include "results/data_folder_file.hpp"
#include "results/journal/folder_lock.hpp"
#include "results/result_files.hpp"
#include "results_fixture.hpp"
#include "rt/file_lock.hpp"
#include "support/child_process.hpp"
#include "support/fixture.hpp"
#include "support/scripted.hpp"
#include "support/scripted_disk.hpp"

namespace {

using namespace results_test;
using testing_support::kLockKinds;
using testing_support::Pipe;

// Ends every descriptor but the standard ones and `keep`, as the start of another program does:
// a forked stand-in holds no descriptor of its starter's.
void closeAllBut(std::initializer_list<int> keep) {
    for (int fd = 3; fd < 1024; ++fd)
        if (std::find(keep.begin(), keep.end(), fd) == keep.end()) ::close(fd);
}

// Whether another program finds the data folder's lock file of `owner` locked ('0') or free ('1').
char probeOf(Station& owner) {
    return testing_support::lockProbe((owner.r.h.folder.path() / "Zornak_F/LOCK.QV").string());
}

// Quorvex deletes all results; its Zivedo is held at its first delete past the wait; Quorvex is
// then killed. The other program's SAVE must not go through while Zivedo still deletes (it keeps
// its screen and says the folder is in use); once Zivedo has ended, it stores into the new files.
TEST(LockLifetime, ZivedoHoldsTheFolderAfterItsStarterIsKilled) {
    for (const auto& c : kLockKinds) {
        SCOPED_TRACE(c.kind);
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, 0);
        Station other;
        Station starter;  // its folder is the current one from now on, Zivedo's too
        starter.store({"a", "b"});
        other.q.results.DATA_FOLDER = dataFolderOf(starter.r.h);
        starter.click("BUTTON168");
        ASSERT_NE(starter.q.results.FORM10, nullptr);
        Pipe ready, go;
        testing_support::ForkedChild starterProcess(::fork());  // killed on the way out, whatever happens
        ASSERT_GE(starterProcess.pid(), 0);
        if (starterProcess.inChild()) {
            starter.r.h.svc.shell.runsPastTheWait = true;
            starter.r.h.svc.shell.whileRunning = [&] {
                if (::fork() != 0) return;
                closeAllBut({ready.writeEnd(), go.readEnd()});
                disk.beforeOpenOf("DELETE_1", [&] {  // at its first list, its lock taken
                    if (!ready.send("z")) ::_exit(90);
                    go.receive();
                });
                starter.r.h.svc.enterStartedProgram();
                deleter::Zivedo program(*starter.r.h.rt, results::recordedResultFolder());
                ::_exit(program.run());
            };
            for (int a : {AnsYes, AnsYes}) starter.r.h.svc.dialogs.answer(a);
            starter.q.results.FORM10->control("BUTTON231").userClick();
            starter.settle();
            if (!ready.send("q")) ::_exit(90);
            for (;;) ::pause();
        }
        ready.readOnly();
        go.writeOnly();  // once closed, a Zivedo still held goes on and ends
        // The starter (paused) and its Zivedo (held) never close their ends: the bound keeps a
        // Zivedo that never reaches its list from hanging the test.
        constexpr int kBoundMs = 120000;
        const std::string first = ready.receive(1, kBoundMs), second = ready.receive(1, kBoundMs);
        ASSERT_TRUE(starterProcess.kill());
        ASSERT_TRUE((first == "z" && second == "q") || (first == "q" && second == "z")) << first << second;

        other.typeExamination("Tanaka");
        other.click("BUTTON169", {AnsYes});
        EXPECT_EQ(other.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "DATA FOLDER IN USE"}));
        EXPECT_EQ(other.control("EDIT84").text(), "Tanaka");
        EXPECT_EQ(starter.records("DATA_A.QV"), 2);

        EXPECT_TRUE(go.send("g"));  // Zivedo deletes and ends; its lock goes with it
        testing_support::eventually([&] {
            other.r.h.svc.dialogs.boxes.clear();
            other.click("BUTTON169", {AnsYes});
            return other.control("EDIT84").text() != "Tanaka";
        });
        EXPECT_EQ(other.titles(), std::vector<rt::Bytes>{"SAVE FILE"});
        EXPECT_EQ(starter.records("DATA_A.QV"), 1);
        EXPECT_EQ(starter.storedName(1), "Tanaka");
    }
}

// SAVE pressed a dozen times while the program's own lock is kept (its Zivedo running past the
// wait): each waits, says the folder is in use, and leaves no descriptor open behind it.
TEST(LockLifetime, SavesWhileTheLockIsKeptLeaveNoDescriptorOpen) {
    const auto openDescriptors = [] {
        long n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    for (const auto& c : kLockKinds) {
        SCOPED_TRACE(c.kind);
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, 0);
        Station s;
        std::optional<rt::FileLock> kept = rt::FileLock::tryTake(results::resultFile(s.q, results::kLockFile));
        ASSERT_TRUE(kept);
        const long before = openDescriptors();
        for (int press = 0; press < 12; ++press) {
            s.r.h.svc.dialogs.boxes.clear();
            s.typeExamination("Tanaka");
            s.click("BUTTON169", {AnsYes});
            ASSERT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "DATA FOLDER IN USE"})) << press;
        }
        EXPECT_EQ(openDescriptors(), before);
        EXPECT_EQ(probeOf(s), '0');
        kept.reset();
        EXPECT_EQ(probeOf(s), '1');
    }
}

// Another program holds the lock over a whole SAVE on a busy machine, which wakes each pause of the
// wait twice as late as asked: the box still comes 5 s after the wait began by the clock, not
// after a hundred pauses (the scripted clock's time: no real time is judged here).
TEST(LockLifetime, TheWaitBeforeFolderInUseEndsByTheClock) {
    constexpr int kLateMs = 50;  // each pause's lateness
    for (const auto& c : kLockKinds) {
        SCOPED_TRACE(c.kind);
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, 0);
        Station s;
        testing_support::OtherHolder holder(results::resultFile(s.q, results::kLockFile));
        ASSERT_TRUE(holder.holds());
        testing_support::VirtualClock& clock = s.r.h.svc.clock;
        clock.whileServing = [&] { clock.now += kLateMs; };
        std::vector<std::int64_t> shownAt;
        s.r.h.svc.dialogs.whileShown = [&](const testing_support::ShownBox&) { shownAt.push_back(clock.now); };
        s.typeExamination("Tanaka");
        s.click("BUTTON169", {AnsYes});
        EXPECT_TRUE(holder.letGo());
        EXPECT_EQ(s.titles(), (std::vector<rt::Bytes>{"SAVE FILE", "DATA FOLDER IN USE"}));
        ASSERT_EQ(shownAt.size(), 2u);
        EXPECT_GE(shownAt[1] - shownAt[0], results::kLockWaitMs);
        EXPECT_LE(shownAt[1] - shownAt[0], results::kLockWaitMs + kLateMs) << "past one late pause";
    }
}

// A lock service briefly out of resources refuses a lock or two with ENOLCK: the lock is asked
// for again and holds against another program, instead of being taken for a share without locks.
TEST(LockLifetime, APassingRefusalOfTheLockServiceIsAskedAgain) {
    const struct {
        const char* what;
        int refusals;
    } cases[] = {{"twice", 2}, {"three times", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Station s;
        const rt::Bytes lockName = results::resultFile(s.q, results::kLockFile);
        testing_support::ScriptedDisk disk;
        disk.refuseNextLocks(c.refusals, ENOLCK);
        std::optional<rt::FileLock> lock = rt::FileLock::tryTake(lockName);
        ASSERT_TRUE(lock);
        disk.refuseNextLocks(0, 0);
        EXPECT_EQ(probeOf(s), '0');
    }
}

}  // namespace
