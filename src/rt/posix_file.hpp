#pragma once
// Inside rt only: an owned file descriptor and the checked open/read/write steps the file
// operations share. Every failure raises the mapped run-time error. What reaches the disk goes
// through the disk in use (rt/disk.hpp).
#include <sys/types.h>

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "rt/bytes.hpp"

struct stat;

namespace rt {
struct EntryId;
}

namespace rt::posix {

class Fd {
public:
    Fd() = default;
    Fd(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
            path_ = std::move(other.path_);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return fd_; }
    // The platform path it was opened with, for the detail of the errors it raises.
    const std::string& path() const { return path_; }
    void reset();  // closes, ignoring errors
    void close();  // closes; a failure (a write the close reports lost) raises

private:
    int fd_ = -1;
    std::string path_;
};

// The folder of the entry at a platform path ("." for a bare name), and the entry's own name.
std::string folderOf(const std::string& path);
std::string entryNameOf(const std::string& path);

// Opens with `flags`. Only a regular file is opened: a folder, a named pipe, a device or a socket
// -> 75, as the program cannot open those as files. The open itself never waits (a named pipe
// without a writer would block it for ever), so the kind is checked on the open handle.
Fd openFile(const std::string& path, int flags, mode_t mode = 0666);
// Opens a folder for reading (its links and ".." resolved by the platform); not a folder -> 75.
Fd openFolder(const std::string& path);
// The same for the folder at exactly `path`, or named `name` in the folder `in` holds open: a link
// there is not followed (-> 75).
Fd openFolderHere(const std::string& path);
Fd openFolderIn(const Fd& in, const std::string& name);
// The folder at the whole path `path` (one with no link on it, as a resolved path is), reached
// step by step from the root, no step followed if it is a link: a folder anywhere on the way
// swapped for a link meanwhile -> 75, never a folder elsewhere. Not a whole path -> 75. Held only
// to look at, open and remove entries through (O_PATH), never read: a folder its user may search
// but not read serves.
Fd openFolderAlong(const std::string& path);
// Opens the file named `name` in the folder `in` holds open, as openFile opens a path.
Fd openFileIn(const Fd& in, const std::string& name, int flags, mode_t mode = 0666);
// What a whole-file rewrite adds to the file's name for the new content written beside it.
inline constexpr const char* kRewriteSuffix = ".qvtmp";
// Rewrites the file named `name` in the folder `in` holds open whole, never through a link: the
// content goes to a new file beside it (the name + kRewriteSuffix), is flushed to the disk and
// then renamed over the old one, the folder flushed after it (as writeFileAtomic). On failure the
// old file is untouched and the mapped error is raised. A read-only file, a link or any other entry that is not a
// regular file of that name -> 75.
void rewriteFileIn(const Fd& in, const std::string& name, const Bytes& content);
// Size of an open file in bytes.
off_t fileSize(const Fd& fd);
// The whole content from the start.
Bytes readAll(const Fd& fd);
// Which file an open descriptor or a looked-up entry is: its device and number.
EntryId entryIdOf(const Fd& fd);
EntryId entryIdOf(const struct stat& st);
// Reads up to `length` bytes at `offset`; fewer at the end of the file.
Bytes readAt(const Fd& fd, off_t offset, size_t length);
// The same into `into` (up to its size, kept); returns how many bytes were read.
size_t readInto(const Fd& fd, off_t offset, std::span<char> into);
// Writes every byte at `offset` (or at the file position when offset < 0).
void writeAll(const Fd& fd, const Bytes& data, off_t offset = -1);
// Removes the file at `path` when there is one (no entry of that name is no failure).
void removeIfPresent(const std::string& path);
// Makes a new file at `path` (a stale one of that name is removed first) and has `fill` write it;
// the file is closed when `fill` says it is complete (true), and removed again when `fill` raises,
// says it could not (false) or the close fails. Returns what `fill` said.
bool writeNewFile(const std::string& path, const std::function<bool(const Fd&)>& fill);
// Cuts an open file to `length` bytes.
void truncateTo(const Fd& fd, off_t length);
// Flushes an open folder's entries (files made, renamed or removed in it) to the disk.
void flushFolder(const Fd& folder);
// Flushes the whole file system that holds the open file (through the disk in use).
void flushFileSystem(const Fd& file);
// Flushes an open file's bytes (and its length) to the disk.
void flushData(const Fd& fd);
// Flushes the whole of an open file to the disk, its permissions too.
void flushFile(const Fd& fd);

}  // namespace rt::posix
