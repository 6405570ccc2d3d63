#pragma once
// Inside rt only: the calls of the file operations that reach the disk. The platform's own
// calls serve the programs; a test puts a twin in their place that fails, stops or records one
// of them, the rest going on to the platform's.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace rt::posix {

class Fd;

class Disk {
public:
    virtual ~Disk() = default;
    // The calls by a name answer as the platform's do: -1 with errno set when refused, for the
    // caller to judge. Opens `path` with `flags` (and `mode` for a new file); the descriptor.
    virtual int open(const std::string& path, int flags, mode_t mode) = 0;
    // Gives the file at `from` the name `to`, replacing a file of that name.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // Removes the file at `path`.
    virtual int remove(const std::string& path) = 0;
    // Gives the entry at `from` the name `to` in one step, never over an entry of that name
    // (renameat2 with RENAME_NOREPLACE; EINVAL where the file system cannot).
    virtual int renameNoReplace(const std::string& from, const std::string& to) = 0;
    // Gives the file at `from` the further name `to`, never over an entry of that name.
    virtual int link(const std::string& from, const std::string& to) = 0;
    // The open, rename and removal above of entries named in the folder `folder` holds open
    // (openat, renameat, unlinkat): what another program does to the folder's path meanwhile
    // cannot lead them elsewhere.
    virtual int openIn(const Fd& folder, const std::string& name, int flags, mode_t mode) = 0;
    virtual int renameIn(const Fd& folder, const std::string& from, const std::string& to) = 0;
    virtual int removeIn(const Fd& folder, const std::string& name) = 0;
    // What the file system says of the entry at `path` itself, a link not followed (lstat).
    virtual int lookAt(const std::string& path, struct stat& st) = 0;
    // Sets `lock` on an open file without waiting; `command` says whose lock it is: F_OFD_SETLK
    // the open file's, F_SETLK the process's (fcntl's commands).
    virtual int setLock(const Fd& fd, int command, struct flock& lock) = 0;

    // The steps on an open file raise the mapped run-time error when refused.
    // Writes every byte at `offset` (at the file position when offset < 0).
    virtual void write(const Fd& fd, std::string_view bytes, off_t offset) = 0;
    // Cuts the file to `length` bytes.
    virtual void truncate(const Fd& fd, off_t length) = 0;
    // Flushes the file's bytes and its length to the disk.
    virtual void flushData(const Fd& fd) = 0;
    // Flushes the whole file to the disk, its permissions too.
    virtual void flushFile(const Fd& fd) = 0;
    // Flushes a folder's entries (files made, renamed or removed in it) to the disk.
    virtual void flushFolder(const Fd& folder) = 0;
    // Flushes the whole file system that holds the open file `file` (syncfs): what a folder that
    // cannot be opened to be flushed (searched, not read) needs for its entries.
    virtual void flushFileSystem(const Fd& file) = 0;
};

// The disk the file operations use: the platform's, unless another was put in its place.
Disk& disk();
// The platform's own calls.
Disk& platformDisk();
// Puts `disk` in the place of the one in use; returns the one it replaced.
Disk& useDisk(Disk& disk);

}  // namespace rt::posix
