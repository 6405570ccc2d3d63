#include "rt/file_lock.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "rt/disk.hpp"
#include "rt/files.hpp"
#include "rt/posix_file.hpp"

namespace rt {
namespace {

// A lock file by its place on the disk: the same file under any name.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
};

FileId fileId(const posix::Fd& fd) {
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) raiseErrno(errno, true, fd.path());
    return {st.st_dev, st.st_ino};
}

// The lock files held in this process. A lock of the process is dropped by the close of ANY
// descriptor of its file in the process, and a second take of it in the same process is granted
// at once; so a take of a file held here is refused without asking the disk, and the descriptor it
// opened stays open with the holder until the holder lets go. Takes and releases go one at a time
// under `heldLock`.
struct HeldFile {
    FileId id;
    std::vector<posix::Fd> keptOpen;
};

std::mutex heldLock;

std::vector<HeldFile>& heldFiles() {
    static auto* files = new std::vector<HeldFile>;  // never destroyed: a lock may outlive the statics
    return *files;
}

std::vector<HeldFile>::iterator findHeld(const FileId& id) {
    std::vector<HeldFile>& files = heldFiles();
    return std::find_if(files.begin(), files.end(), [&id](const HeldFile& f) { return f.id == id; });
}

enum class Asked { Taken, HeldByAnother, NotCarried };

// Asks the disk for a lock of the kind `command` names (F_OFD_SETLK: the open file's, F_SETLK:
// the process's) on the whole file, without waiting. A file system that does not carry that kind
// refuses it with EINVAL (some SMB mounts), ENOLCK (NFS without its lock service) or EOPNOTSUPP;
// any other refusal is a failure of the disk.
Asked ask(const posix::Fd& fd, int command) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;  // the whole file, however long
    while (posix::disk().setLock(fd, command, lock) != 0) {
        const int e = errno;
        if (e == EINTR) continue;
        if (e == EAGAIN || e == EACCES) return Asked::HeldByAnother;
        if (e == EINVAL || e == ENOLCK || e == EOPNOTSUPP) return Asked::NotCarried;
        raiseErrno(e, true, fd.path());
    }
    return Asked::Taken;
}

}  // namespace

struct FileLock::Handle {
    posix::Fd fd;
    FileId id;

    // Lets go, one take or release at a time (its owner holds `heldLock`): the lock's descriptor is
    // closed, which drops the lock, then those of its file kept open meanwhile.
    ~Handle() {
        fd.reset();
        std::vector<HeldFile>& files = heldFiles();
        const auto held = findHeld(id);
        if (held != files.end()) files.erase(held);
    }
};

FileLock::FileLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

FileLock::~FileLock() {
    if (!handle_) return;
    const std::lock_guard<std::mutex> guard(heldLock);
    handle_.reset();
}

FileLock::FileLock(FileLock&&) noexcept = default;

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        const FileLock released(std::move(*this));  // let go when it ends, after the move
        handle_ = std::move(other.handle_);
    }
    return *this;
}

std::optional<FileLock> FileLock::tryTake(const Bytes& name) {
    checkFileName(name);
    const std::string path = nativePath(name);
    const std::lock_guard<std::mutex> guard(heldLock);
    posix::Fd fd = posix::openFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
    const FileId id = fileId(fd);
    if (const auto held = findHeld(id); held != heldFiles().end()) {
        held->keptOpen.push_back(std::move(fd));
        return std::nullopt;
    }
    // The open file's lock where the file system carries it, else the process's; where it carries
    // neither, a lock that holds nothing.
    Asked asked = ask(fd, F_OFD_SETLK);
    if (asked == Asked::NotCarried) asked = ask(fd, F_SETLK);
    if (asked == Asked::HeldByAnother) return std::nullopt;
    std::unique_ptr<Handle> handle(new Handle{std::move(fd), id});
    heldFiles().push_back({id, {}});
    return FileLock(std::move(handle));
}

}  // namespace rt
