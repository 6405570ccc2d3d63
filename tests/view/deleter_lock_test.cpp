// The real Zivedo and the data folder's lock, on a real X server for the clipboard that carries the
// start token, on the open file's lock and on the process's: it holds the lock over its deletes
// after its starter is killed; it deletes nothing when the starter its environment names died
// before its lock, though the clipboard still holds the token; and it waits out another program's
// lock, deleting nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "deleter/handover.hpp"
#include "deleter/zivedo.hpp"
#include "rt/identity.hpp"
#include "rt/file_lock.hpp"
#include "rt/textlist.hpp"
#include "support/child_process.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

namespace fs = std::filesystem;

const char* const kResultFiles[] = {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "Zornak_F/DATA_C.QV"};

// The current folder as Quorvex leaves it for Zivedo: the result files, the data folder's record
// (the current folder), the check of the three and the deletion list naming them.
void layOutForDeleter(testing_support::TempFolder& folder) {
    for (const char* f : kResultFiles) folder.write(f, std::string(2000, ' '));
    folder.write("XR_SYSTEM/DISCRIPT", std::string(2000, ' '));
    deleter::writeListCheck(deleter::kDeletionList,
                            {"Zornak_F\\DATA_A.QV", "Zornak_F\\DATA_B.QV", "Zornak_F\\DATA_C.QV"});
    rt::writeTextList(deleter::kDeletionList,
                      {{"Zornak_F\\DATA_A.QV"}, {"Zornak_F\\DATA_B.QV"}, {"Zornak_F\\DATA_C.QV"}});
}

// The real Zivedo started in `folder` (held at its first delete until `go` exists, when given),
// on a share refusing the open file's lock when `openFileRefusal` is set, named its starter in its
// environment when `starter` is given (else started by hand).
void startZivedo(QProcess& zivedo, const fs::path& folder, int openFileRefusal, const fs::path& go = {},
                 const std::string& starter = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QString::fromLatin1(deleter::kStarterVariable));
    if (!starter.empty()) env.insert(QString::fromLatin1(deleter::kStarterVariable), QString::fromStdString(starter));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QV_STALL_DELETES_PRELOAD));
    if (!go.empty()) env.insert(QStringLiteral("QV_STALL_DELETES"), QString::fromStdString(go.string()));
    if (openFileRefusal != 0) env.insert(QStringLiteral("QV_REFUSE_OPEN_FILE_LOCKS"), QStringLiteral("1"));
    zivedo.setProcessEnvironment(env);
    zivedo.setWorkingDirectory(QString::fromStdString(folder.string()));
    zivedo.setProcessChannelMode(QProcess::ForwardedChannels);
    zivedo.start(QStringLiteral(QV_ZIVEDO_PROGRAM), {});
}

// In a starter: how it names itself to Zivedo, written to "starter" for the test to start it with.
void writeStartText(testing_support::TempFolder& folder) {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    folder.write("starter", deleter::starterText(rt::processMark(host)));
}

// The starter, forked: the lock taken and made shared, its mark written to "starter", as
// Quorvex does before it starts Zivedo; then it waits to be killed. Returns once it stands so, or
// has ended without the lock.
pid_t forkStarter(testing_support::TempFolder& folder) {
    testing_support::Pipe ready;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ready.writeOnly();
        std::optional<rt::FileLock> lock = rt::FileLock::tryTake(std::string("Zornak_F\\") + deleter::kLockFile);
        if (!lock) ::_exit(1);
        lock->share();
        writeStartText(folder);
        if (!ready.send("1")) ::_exit(1);
        for (;;) ::pause();
    }
    ready.readOnly();
    ready.receive();  // a starter that could not take the lock ends, and the read with it
    return pid;
}

// Zivedo's end, the clipboard served meanwhile; the bound only keeps a broken run from hanging.
bool ended(QProcess& zivedo) {
    return QTest::qWaitFor([&] { return zivedo.state() == QProcess::NotRunning; }, 60000);
}

TEST(DeleterLock, TheRealZivedoHoldsTheFolderAfterItsStarterIsKilled) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a real X server for the clipboard shared with the deleter";
    for (const auto& c : testing_support::kLockKinds) {
        SCOPED_TRACE(c.kind);
        testing_support::TempFolder folder;  // the current folder, Zivedo's too
        layOutForDeleter(folder);
        const std::string lockFile = (folder.path() / "Zornak_F" / deleter::kLockFile).string();
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, 0);

        testing_support::ForkedChild starter(forkStarter(folder));  // killed on the way out, whatever happens
        ASSERT_GT(starter.pid(), 0);
        ASSERT_TRUE(folder.exists("starter")) << "the starter could not take the lock";
        QGuiApplication::clipboard()->setText(QString::fromLatin1(deleter::kStartToken));

        const fs::path go = folder.path() / "go";
        QProcess zivedo;
        startZivedo(zivedo, folder.path(), c.openFileRefusal, go, folder.read("starter"));
        ASSERT_TRUE(zivedo.waitForStarted(30000));
        // The clipboard is served meanwhile; the bound only keeps a broken run from hanging.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(go.string() + ".held"); }, 60000));

        ASSERT_TRUE(starter.kill());
        EXPECT_EQ(testing_support::lockProbe(lockFile), '0') << "the lock went with its starter";
        for (const char* f : kResultFiles) EXPECT_TRUE(folder.exists(f)) << f;

        folder.write("go", "");
        EXPECT_TRUE(zivedo.waitForFinished(60000));
        EXPECT_EQ(zivedo.exitCode(), 0);
        for (const char* f : kResultFiles) EXPECT_FALSE(folder.exists(f)) << f;
        EXPECT_EQ(testing_support::lockProbe(lockFile), '1') << "kept after Zivedo ended";
    }
}

// The starter is killed before Zivedo takes its lock, a clipboard manager keeping its token; another
// program saves in the data folder meanwhile. Zivedo then deletes nothing (that save stands) and
// the list stays.
TEST(DeleterLock, TheRealZivedoDeletesNothingWhenItsStarterDiedBeforeItsLock) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a real X server for the clipboard shared with the deleter";
    for (const auto& c : testing_support::kLockKinds) {
        SCOPED_TRACE(c.kind);
        testing_support::TempFolder folder;  // the current folder, Zivedo's too
        layOutForDeleter(folder);
        const std::string lockName = std::string("Zornak_F\\") + deleter::kLockFile;
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, 0);

        testing_support::ForkedChild starter(forkStarter(folder));  // killed on the way out, whatever happens
        ASSERT_GT(starter.pid(), 0);
        ASSERT_TRUE(folder.exists("starter")) << "the starter could not take the lock";
        // This test keeps the token on the clipboard past its starter's end, as a clipboard
        // manager does.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(deleter::kStartToken));
        const std::string named = folder.read("starter");
        ASSERT_TRUE(starter.kill());

        // Another program's save, once the starter's lock has gone with it.
        std::optional<rt::FileLock> other;
        ASSERT_TRUE(testing_support::eventually([&] { return (other = rt::FileLock::tryTake(lockName)).has_value(); }));
        folder.write("Zornak_F/DATA_A.QV", std::string(2000, 'B'));
        other.reset();

        QProcess zivedo;
        startZivedo(zivedo, folder.path(), c.openFileRefusal, {}, named);
        ASSERT_TRUE(zivedo.waitForStarted(30000));
        EXPECT_TRUE(ended(zivedo));
        EXPECT_EQ(zivedo.exitCode(), 2);
        for (const char* f : kResultFiles) EXPECT_TRUE(folder.exists(f)) << f;
        EXPECT_EQ(folder.read("Zornak_F/DATA_A.QV"), std::string(2000, 'B'));
        EXPECT_TRUE(folder.exists(deleter::kDeletionList));
    }
}

// Another program holds the data folder's lock for longer than Zivedo waits: the real Zivedo waits
// (from its start to its end at least its wait), deletes nothing and ends with its code, however the
// lock is asked for and however busy the machine is. That its wait ends by the clock and not after
// a number of pauses is judged on the scripted clock (Zivedo.ItsWaitForTheLockEndsByTheClock): here
// only a lower bound is judged, which a busy machine never breaks.
TEST(DeleterLock, TheRealZivedoWaitsOutAnotherProgramsLockAndDeletesNothing) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a real X server for the clipboard shared with the deleter";
    for (const auto& c : testing_support::kLockKinds) {
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (busy ? ", a busy machine" : ", a quiet machine"));
            testing_support::TempFolder folder;  // the current folder, Zivedo's too
            layOutForDeleter(folder);
            testing_support::ScriptedDisk disk;
            disk.refuseLocks(c.openFileRefusal, 0);
            std::optional<rt::FileLock> other = rt::FileLock::tryTake(std::string("Zornak_F\\") + deleter::kLockFile);
            ASSERT_TRUE(other);
            QGuiApplication::clipboard()->setText(QString::fromLatin1(deleter::kStartToken));

            std::optional<testing_support::BusyMachine> load;
            if (busy) load.emplace();
            QElapsedTimer sinceStart;
            sinceStart.start();
            QProcess zivedo;
            startZivedo(zivedo, folder.path(), c.openFileRefusal);
            ASSERT_TRUE(zivedo.waitForStarted(30000));
            EXPECT_TRUE(ended(zivedo));
            const qint64 ranMs = sinceStart.elapsed();
            load.reset();
            std::printf("Zivedo's run, waiting for the lock: %lld ms\n", static_cast<long long>(ranMs));
            EXPECT_GE(ranMs, deleter::kLockWaitMs);
            EXPECT_EQ(zivedo.exitCode(), 2);
            for (const char* f : kResultFiles) EXPECT_TRUE(folder.exists(f)) << f;
            EXPECT_TRUE(folder.exists(deleter::kDeletionList));
        }
    }
}

}  // namespace
