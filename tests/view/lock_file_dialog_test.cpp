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
#include <optional>

#include "rt/file_lock.hpp"
#include "support/fixture.hpp"
#include "support/scripted_disk.hpp"

namespace {

TEST(LockAndFileDialog, AFileDialogAtTheResultFolderLeavesTheLockHeld) {
    for (const auto& c : testing_support::kLockKinds) {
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
            // The dialog reads the folder in the background, the lock file maybe more than once:
            // it is watched until it has been closed and then left alone for a while. The bound
            // only keeps a broken run from hanging.
            constexpr int kQuietMs = 2000;
            const QDeadlineTimer bound(60000);
            QDeadlineTimer quiet(kQuietMs);
            while (!(closedByTheDialog && quiet.hasExpired()) && !bound.hasExpired()) {
                QTest::qWait(20);
                alignas(inotify_event) char events[4096];
                if (::read(watch, events, sizeof events) > 0) {
                    closedByTheDialog = true;
                    quiet.setRemainingTime(kQuietMs);
                }
            }
            dialog.close();
        }
        ::close(watch);
        EXPECT_TRUE(closedByTheDialog) << "the dialog did not read the lock file";
        EXPECT_EQ(testing_support::lockProbe(lockFile), '0') << "the lock went with the dialog's close";
    }
}

}  // namespace
