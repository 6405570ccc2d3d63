// The real Zivedo holds the data folder's lock over its deletes: its starter (holding the lock,
// shared, as Quorvex hands it over) is killed while Zivedo stands before its first delete, and the
// lock still holds against another program until Zivedo has ended. On a real X server, for the
// clipboard that carries the start token; on the open file's lock and on the process's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <optional>

#include "deleter/handover.hpp"
#include "rt/file_lock.hpp"
#include "rt/textlist.hpp"
#include "support/child_process.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

namespace fs = std::filesystem;

TEST(DeleterLock, TheRealZivedoHoldsTheFolderAfterItsStarterIsKilled) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a real X server for the clipboard shared with the deleter";
    for (const auto& c : testing_support::kLockKinds) {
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
        testing_support::Pipe ready;
        testing_support::ForkedChild starter(::fork());  // killed on the way out, whatever happens
        ASSERT_GE(starter.pid(), 0);
        if (starter.inChild()) {
            ready.writeOnly();
            std::optional<rt::FileLock> lock = rt::FileLock::tryTake(std::string("Zornak_F\\") + deleter::kLockFile);
            if (!lock) ::_exit(1);
            lock->share();
            if (!ready.send("1")) ::_exit(1);
            for (;;) ::pause();
        }
        ready.readOnly();  // a starter that could not take the lock ends, and the read with it
        ASSERT_EQ(ready.receive(), "1");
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

        ASSERT_TRUE(starter.kill());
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
