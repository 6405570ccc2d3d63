#pragma once
// An advisory lock on a lock file, so that two programs (or two openings inside one program)
// changing the same files take turns. Where the file system carries them, the lock belongs to the
// open file; on a share that refuses those (some SMB mounts, NFS without its lock service) it is
// the process's record lock, which such shares carry to the other workstations. It is released when
// the FileLock goes (or the program ends, however it ends).
#include <memory>
#include <optional>

#include "rt/bytes.hpp"

namespace rt {

class FileLock {
public:
    // The lock on `name` (a regular file, made when missing, never through a link) when no one
    // holds it; nothing while another program, or another opening in this one, holds it. A lock
    // file that cannot be made or opened, or a lock the disk fails to give, raises its error (75
    // for a link, a folder or a pipe of that name). On a file system that carries no lock at all
    // the FileLock holds nothing against other programs (only against other takes in this one),
    // and the files are changed as they were before there was a lock.
    static std::optional<FileLock> tryTake(const Bytes& name);

    ~FileLock();
    FileLock(FileLock&&) noexcept;
    FileLock& operator=(FileLock&&) noexcept;

private:
    struct Handle;
    explicit FileLock(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace rt
