// The real Zivedo holds the data folder's lock over its deletes: its starter (holding the lock,
// shared, as Quorvex hands it over) is killed while Zivedo stands before its first delete, and the
// lock still holds against another program until Zivedo has ended. On a real X server, for the
// clipboard that carries the start token; on the open file's lock and on the process's.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "deleter/handover.hpp"
#include "rt/file_lock.hpp"
#include "rt/textlist.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

namespace fs = std::filesystem;

TEST(DeleterLock, TheRealZivedoHoldsTheFolderAfterItsStarterIsKilled) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a real X server for the clipboard shared with the deleter";
    const struct {
        const char* kind;
        int openFileRefusal;  // of the open file's lock (F_OFD_SETLK), in the starter and in Zivedo
    } kinds[] = {
        {"the open file's lock", 0},
        {"the process's lock (a share refusing the open file's)", EINVAL},
    };
    for (const auto& c : kinds) {
        SCOPED_TRACE(c.kind);
        testing_support::TempFolder folder;  // the current folder, Zivedo's too
        const char* const files[] = {"Zornak_F/DATA_A.QV", "Zornak_F/DATA_B.QV", "Zornak_F/DATA_C.QV"};
        for (const char* f : files) folder.write(f, std::string(2000, ' '));
        folder.write("XR_SYSTEM/DISCRIPT", std::string(2000, ' '));  // the data folder: the current one
        rt::writeTextList(deleter::kDeletionList,
                          {{"Zornak_F\\DATA_A.QV"}, {"Zornak_F\\DATA_B.QV"}, {"Zornak_F\\DATA_C.QV"}});
        const std::string lockFile = (folder.path() / "Zornak_F" / deleter::kLockFile).string();
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, 0);

        // The starter: the lock taken and made shared, as Quorvex does before it starts Zivedo.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t starter = ::fork();
        ASSERT_GE(starter, 0);
        if (starter == 0) {
            std::optional<rt::FileLock> lock = rt::FileLock::tryTake(std::string("Zornak_F\\") + deleter::kLockFile);
            if (!lock) ::_exit(1);
            lock->share();
            const char held = '1';
            if (::write(ready[1], &held, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        struct EndedWithTheTest {
            pid_t pid;
            ~EndedWithTheTest() {
                if (pid <= 0) return;
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        } starterEnds{starter};
        char held = 0;
        ASSERT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(deleter::kStartToken));

        const fs::path go = folder.path() / "go";
        QProcess zivedo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QV_STALL_DELETES_PRELOAD));
        env.insert(QStringLiteral("QV_STALL_DELETES"), QString::fromStdString(go.string()));
        if (c.openFileRefusal != 0) env.insert(QStringLiteral("QV_REFUSE_OPEN_FILE_LOCKS"), QStringLiteral("1"));
        zivedo.setProcessEnvironment(env);
        zivedo.setWorkingDirectory(QString::fromStdString(folder.path().string()));
        zivedo.setProcessChannelMode(QProcess::ForwardedChannels);
        zivedo.start(QStringLiteral(QV_ZIVEDO_PROGRAM), {});
        ASSERT_TRUE(zivedo.waitForStarted(30000));
        // The clipboard is served meanwhile; the bound only keeps a broken run from hanging.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(go.string() + ".held"); }, 60000));

        ::kill(starter, SIGKILL);
        ASSERT_EQ(::waitpid(starter, nullptr, 0), starter);
        starterEnds.pid = -1;
        EXPECT_EQ(testing_support::lockProbe(lockFile), '0') << "the lock went with its starter";
        for (const char* f : files) EXPECT_TRUE(folder.exists(f)) << f;

        folder.write("go", "");
        EXPECT_TRUE(zivedo.waitForFinished(60000));
        EXPECT_EQ(zivedo.exitCode(), 0);
        for (const char* f : files) EXPECT_FALSE(folder.exists(f)) << f;
        EXPECT_EQ(testing_support::lockProbe(lockFile), '1') << "kept after Zivedo ended";
    }
}

}  // namespace
