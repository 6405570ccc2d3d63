#pragma once
// An advisory lock on a lock file, so that two programs (or two openings inside one program)
// changing the same files take turns. Where the file system carries them, the lock belongs to the
// open file; on a share that refuses those (some SMB mounts, NFS without its lock service) it is
// a record lock of a process, which such shares carry to the other workstations. It is released
// when the FileLock goes (or the program ends, however it ends).
//
// No descriptor of a held lock file is ever closed in this process while the lock depends on it:
// a record lock belongs to its process and the close of ANY descriptor of its file in that process
// drops it, and the toolkit opens and closes files behind our back (a file dialog reads every file
// of the folder it shows to tell its type). So a record lock is held by a keeper, a child process
// of ours that does nothing but hold it on its own descriptor until we let go or end; the
// descriptors this process opens and closes cannot reach it. An open file's lock is dropped only
// when its own descriptor closes, which only its FileLock does.
//
// A wait for a lock asks through one Request: its lock file stays open and its keeper waits for the
// next try, so a wait starts at most one keeper, however often it asks.
#include <memory>
#include <optional>

#include "rt/bytes.hpp"

namespace rt {

class FileLock {
    struct Handle;

public:
    // Exclusive: no other lock of the file at the same time. Shared: only shared ones beside it.
    enum class Sharing { Exclusive, Shared };

    // The lock on `name` (a regular file, made when missing, never through a link) when no one
    // holds it against `sharing`; nothing while another program, or another opening in this one,
    // holds it. A take of a file already held in this process is refused without opening it again.
    // A lock file that cannot be made or opened, or a lock the disk fails to give, raises its error
    // (75 for a link, a folder or a pipe of that name). A lock service briefly out of resources
    // (ENOLCK) is asked again a few times before the file system is taken to carry no lock; on one
    // that carries none the FileLock holds nothing against other programs (only against other takes
    // in this one), and the files are changed as they were before there was a lock.
    static std::optional<FileLock> tryTake(const Bytes& name, Sharing sharing = Sharing::Exclusive);

    // The tries of one wait for the lock on `name`, each as tryTake. Between two tries the lock
    // file stays open, and a process's lock is asked for again through the keeper of the first
    // try; a name that no longer names the opened file is opened again. What a try opened goes
    // with the Request, or into the FileLock it gives.
    class Request {
    public:
        explicit Request(Bytes name, Sharing sharing = Sharing::Exclusive);
        ~Request();
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

        std::optional<FileLock> tryTake();

    private:
        Bytes name_;
        Sharing sharing_;
        std::unique_ptr<Handle> pending_;  // the lock file opened by an earlier try, and its keeper
    };

    // Turns an exclusive lock into a shared one without a moment in which the file is free: other
    // programs' exclusive takes stay refused, a shared take is granted beside it. Raises the
    // disk's error when it refuses (the lock then stays exclusive).
    void share();

    ~FileLock();
    FileLock(FileLock&&) noexcept;
    FileLock& operator=(FileLock&&) noexcept;

private:
    explicit FileLock(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace rt
