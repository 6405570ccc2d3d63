// The lock on a lock file, on each kind of file system: a local disk (locks of the open file), a
// share that carries only the process's locks and refuses the open file's (EINVAL on some SMB
// mounts, ENOLCK on NFS without its lock service), and one that carries no lock at all.
#include "rt/file_lock.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "rt/error.hpp"
#include "rt_test_util.hpp"
#include "support/scripted_disk.hpp"

namespace rt {
namespace {

class FileLocks : public test::InTempFolder {};

enum class Outcome { Taken, HeldByAnother, Raises };

// Whatever the file system carries, a take is had, refused while another holds the file, or
// raises the disk's own failure; a second take inside this program waits its turn as another
// program's does (under any name of the file), and has it once the first is let go.
TEST_F(FileLocks, ATakeIsHadRefusedOrRaisesOnEachFileSystem) {
    const struct {
        const char* what;
        int openFileRefusal;  // of the open file's lock (F_OFD_SETLK); 0: granted
        int processRefusal;   // of the process's lock (F_SETLK)
        Outcome outcome;
    } cases[] = {
        {"a local disk", 0, 0, Outcome::Taken},
        {"the process's locks only (SMB)", EINVAL, 0, Outcome::Taken},
        {"the process's locks only (NFS)", ENOLCK, 0, Outcome::Taken},
        {"the process's locks only (not supported)", EOPNOTSUPP, 0, Outcome::Taken},
        {"no lock at all (SMB)", EINVAL, EINVAL, Outcome::Taken},
        {"no lock at all (NFS)", ENOLCK, ENOLCK, Outcome::Taken},
        {"held by another", EAGAIN, 0, Outcome::HeldByAnother},
        {"held by another (refused access)", EACCES, 0, Outcome::HeldByAnother},
        {"held by another through the process's lock", EINVAL, EAGAIN, Outcome::HeldByAnother},
        {"held by another through the process's lock (NFS)", ENOLCK, EACCES, Outcome::HeldByAnother},
        {"a failing disk", EIO, 0, Outcome::Raises},
        {"a failing disk at the process's lock", EINVAL, EIO, Outcome::Raises},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ScriptedDisk disk;
        disk.refuseLocks(c.openFileRefusal, c.processRefusal);
        if (c.outcome == Outcome::Raises) {
            EXPECT_THROW(FileLock::tryTake("LOCK.QV"), Error);
            continue;
        }
        std::optional<FileLock> first = FileLock::tryTake("LOCK.QV");
        ASSERT_EQ(first.has_value(), c.outcome == Outcome::Taken);
        if (!first) continue;
        EXPECT_FALSE(FileLock::tryTake("LOCK.QV"));
        EXPECT_FALSE(FileLock::tryTake(".\\LOCK.QV"));
        first.reset();
        EXPECT_TRUE(FileLock::tryTake("LOCK.QV"));
    }
}

}  // namespace
}  // namespace rt
