// The toolkit's file dialog shown at the result folder while the data folder's lock is held: the
// dialog opens the files there to tell their types and closes them again, and the lock still holds
// against another program afterwards, on the open file's lock and on the process's.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFileDialog>
#include <QTest>
#include <cerrno>
#include <optional>

#include "rt/file_lock.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

TEST(LockAndFileDialog, AFileDialogAtTheResultFolderLeavesTheLockHeld) {
    const struct {
        const char* kind;
        int openFileRefusal;  // of the open file's lock (F_OFD_SETLK); 0: granted
    } kinds[] = {
        {"the open file's lock", 0},
        {"the process's lock (a share refusing the open file's)", EINVAL},
    };
    for (const auto& c : kinds) {
        SCOPED_TRACE(c.kind);
        testing_support::TempFolder folder;
        for (const char* f : {"DATA_A.QV", "DATA_B.QV", "DATA_C.QV"})
            folder.write(std::string("Zornak_F/") + f, std::string(2000, ' '));
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, 0);
        std::optional<rt::FileLock> lock = rt::FileLock::tryTake("Zornak_F\\LOCK.QV");
        ASSERT_TRUE(lock);
        const std::string lockFile = (folder.path() / "Zornak_F/LOCK.QV").string();
        ASSERT_EQ(testing_support::lockProbe(lockFile), '0');

        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, lockFile.c_str(), IN_CLOSE_NOWRITE | IN_CLOSE_WRITE), 0);
        bool closedByTheDialog = false;
        {
            QFileDialog dialog(nullptr, QStringLiteral("Picture"),
                               QString::fromStdString((folder.path() / "Zornak_F").string()),
                               QStringLiteral("All files (*.*)"));
            dialog.show();
            // The dialog reads the folder in the background; the bound only keeps a broken run
            // from hanging.
            const QDeadlineTimer bound(30000);
            while (!closedByTheDialog && !bound.hasExpired()) {
                QTest::qWait(20);
                alignas(inotify_event) char events[4096];
                closedByTheDialog = ::read(watch, events, sizeof events) > 0;
            }
            QTest::qWait(200);  // whatever else it reads there meanwhile
            dialog.close();
        }
        ::close(watch);
        EXPECT_TRUE(closedByTheDialog) << "the dialog did not read the lock file";
        EXPECT_EQ(testing_support::lockProbe(lockFile), '0') << "the lock went with the dialog's close";
    }
}

}  // namespace
