#include "rt/posix_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>  // renameat2

#include "rt/disk.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"

namespace rt::posix {

void Fd::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Fd::close() {
    if (fd_ < 0) return;
    const int r = ::close(std::exchange(fd_, -1));
    if (r != 0 && errno != EINTR) raiseErrno(errno, true, path_);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string entryNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

namespace {

// The platform path of the entry `name` in the folder `in` holds open, for the errors' detail.
std::string pathIn(const Fd& in, const std::string& name) { return (in.path() == "/" ? "" : in.path()) + "/" + name; }

// Opens a regular file through `opening` (which takes the open's flags), `path` naming it.
Fd openRegular(const std::function<int(int)>& opening, const std::string& path, int flags) {
    const bool writing = (flags & (O_WRONLY | O_RDWR)) != 0;
    int fd;
    do {
        fd = opening(flags | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    // A named pipe without a reader refuses a writing open at once (ENXIO): it is no file either.
    if (fd < 0 && errno == ENXIO) raise(err::AccessDenied, path + ": not a regular file");
    // Opened without following links: a link of that name is no file of ours either.
    if (fd < 0 && errno == ELOOP && (flags & O_NOFOLLOW) != 0) raise(err::AccessDenied, path + ": a link");
    if (fd < 0) raiseErrno(errno, writing, path);
    Fd owned(fd, path);
    struct stat st {};
    if (fstat(fd, &st) != 0) raiseErrno(errno, writing, path);
    if (S_ISDIR(st.st_mode)) raise(err::AccessDenied, path + ": a folder");
    if (!S_ISREG(st.st_mode)) raise(err::AccessDenied, path + ": not a regular file");
    // Reads and writes of a regular file wait as usual.
    const int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) raiseErrno(errno, writing, path);
    return owned;
}

// Opens a folder for reading through `opening` (which takes the open's flags), `path` naming it,
// with the further `flags`: O_NOFOLLOW, a link at its name is not followed (a link there then
// answers "not a folder" or "a link"); O_PATH, only to be passed through.
Fd openFolderBy(const std::function<int(int)>& opening, const std::string& path, int flags) {
    const int fd = opening(O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0 && errno == ENOTDIR) raise(err::AccessDenied, path + ": not a folder");
    if (fd < 0 && errno == ELOOP && (flags & O_NOFOLLOW) != 0) raise(err::AccessDenied, path + ": a link");
    if (fd < 0) raiseErrno(errno, false, path);
    return Fd(fd, path);
}

}  // namespace

Fd openFile(const std::string& path, int flags, mode_t mode) {
    return openRegular([&](int all) { return disk().open(path, all, mode); }, path, flags);
}

Fd openFileIn(const Fd& in, const std::string& name, int flags, mode_t mode) {
    return openRegular([&](int all) { return disk().openIn(in, name, all, mode); }, pathIn(in, name), flags);
}

Fd openFolder(const std::string& path) {
    return openFolderBy([&](int all) { return disk().open(path, all, 0); }, path, 0);
}

Fd openFolderHere(const std::string& path) {
    return openFolderBy([&](int all) { return disk().open(path, all, 0); }, path, O_NOFOLLOW);
}

Fd openFolderIn(const Fd& in, const std::string& name) {
    return openFolderBy([&](int all) { return disk().openIn(in, name, all, 0); }, pathIn(in, name), O_NOFOLLOW);
}

Fd openFolderAlong(const std::string& path) {
    if (!path.starts_with('/')) raise(err::AccessDenied, path + ": not a whole path");
    // From the root one step at a time, each opened in the one before, no step followed if it is
    // a link; each held only to be passed through or to have its entries found (O_PATH), as a
    // folder its user may search but not read allows.
    Fd at = openFolderBy([&](int all) { return disk().open("/", all, 0); }, "/", O_PATH);
    for (size_t from = 1; from < path.size();) {
        const size_t end = std::min(path.find('/', from), path.size());
        const std::string step = path.substr(from, end - from);
        at = openFolderBy([&](int all) { return disk().openIn(at, step, all, 0); }, pathIn(at, step),
                          O_PATH | O_NOFOLLOW);
        from = end + 1;
    }
    return at;
}

off_t fileSize(const Fd& fd) {
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) raiseErrno(errno, false, fd.path());
    return st.st_size;
}

Bytes readAt(const Fd& fd, off_t offset, size_t length) {
    Bytes data(length, '\0');
    data.resize(readInto(fd, offset, data));
    return data;
}

size_t readInto(const Fd& fd, off_t offset, std::span<char> into) {
    size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = ::pread(fd.get(), into.data() + done, into.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raiseErrno(errno, false, fd.path());
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

EntryId entryIdOf(const struct stat& st) {
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

EntryId entryIdOf(const Fd& fd) {
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) raiseErrno(errno, true, fd.path());
    return entryIdOf(st);
}

Bytes readAll(const Fd& fd) { return readAt(fd, 0, static_cast<size_t>(fileSize(fd))); }

void removeIfPresent(const std::string& path) {
    if (disk().remove(path) != 0 && errno != ENOENT) raiseErrno(errno, true, path);
}

bool writeNewFile(const std::string& path, const std::function<bool(const Fd&)>& fill) {
    removeIfPresent(path);
    Fd fd = openFile(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    bool filled = false;
    try {
        filled = fill(fd);
        if (filled) fd.close();
    } catch (...) {
        fd.reset();
        disk().remove(path);
        throw;
    }
    if (!filled) {
        fd.reset();
        disk().remove(path);
    }
    return filled;
}

void rewriteFileIn(const Fd& in, const std::string& name, const Bytes& content) {
    const std::string path = pathIn(in, name);
    mode_t mode = 0;  // a new file takes the default permissions
    struct stat st {};
    if (fstatat(in.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(st.st_mode)) raise(err::AccessDenied, path + ": not a regular file");
        if (faccessat(in.get(), name.c_str(), W_OK, 0) != 0) raise(err::AccessDenied, path + ": read-only");
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        raiseErrno(errno, false, path);  // a file that cannot be looked at is never replaced as one not there
    }
    // The content goes to a new file beside it, on the disk before it takes the old one's place.
    const std::string temp = name + kRewriteSuffix;
    if (disk().removeIn(in, temp) != 0 && errno != ENOENT) raiseErrno(errno, true, pathIn(in, temp));
    Fd fd = openFileIn(in, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    try {
        if (mode != 0) fchmod(fd.get(), mode);
        writeAll(fd, content);
        flushFile(fd);
        fd.close();
        if (disk().renameIn(in, temp, name) != 0) raiseErrno(errno, true, path);
    } catch (...) {
        fd.reset();
        disk().removeIn(in, temp);
        throw;
    }
    // Once renamed, a failing flush of the folder changes nothing the caller could act on.
    try {
        flushFolder(in);
    } catch (const Error&) {
    }
}

namespace {

// The platform's own calls.
class PlatformDisk final : public Disk {
public:
    int open(const std::string& path, int flags, mode_t mode) override { return ::open(path.c_str(), flags, mode); }
    int rename(const std::string& from, const std::string& to) override { return ::rename(from.c_str(), to.c_str()); }
    int remove(const std::string& path) override { return ::unlink(path.c_str()); }
    int link(const std::string& from, const std::string& to) override { return ::link(from.c_str(), to.c_str()); }
    int openIn(const Fd& folder, const std::string& name, int flags, mode_t mode) override {
        return ::openat(folder.get(), name.c_str(), flags, mode);
    }
    int renameIn(const Fd& folder, const std::string& from, const std::string& to) override {
        return ::renameat(folder.get(), from.c_str(), folder.get(), to.c_str());
    }
    int removeIn(const Fd& folder, const std::string& name) override {
        return ::unlinkat(folder.get(), name.c_str(), 0);
    }
    int renameNoReplace(const std::string& from, const std::string& to) override {
        return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    }
    int setLock(const Fd& fd, int command, struct flock& lock) override { return ::fcntl(fd.get(), command, &lock); }

    void write(const Fd& fd, std::string_view bytes, off_t offset) override {
        size_t done = 0;
        while (done < bytes.size()) {
            const char* from = bytes.data() + done;
            const size_t left = bytes.size() - done;
            const ssize_t n = offset < 0 ? ::write(fd.get(), from, left)
                                         : ::pwrite(fd.get(), from, left, offset + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) raiseErrno(errno, true, fd.path());
            if (n == 0) raise(err::DiskFull, fd.path() + ": nothing written");
            done += static_cast<size_t>(n);
        }
    }

    void truncate(const Fd& fd, off_t length) override {
        while (::ftruncate(fd.get(), length) != 0) {
            if (errno != EINTR) raiseErrno(errno, true, fd.path());
        }
    }

    void flushData(const Fd& fd) override {
        if (fdatasync(fd.get()) != 0) raiseErrno(errno, true, fd.path());
    }

    void flushFile(const Fd& fd) override {
        if (fsync(fd.get()) != 0) raiseErrno(errno, true, fd.path());
    }

    int lookAt(const std::string& path, struct stat& st) override { return ::lstat(path.c_str(), &st); }
    void flushFolder(const Fd& folder) override {
        if (fsync(folder.get()) != 0) raiseErrno(errno, true, folder.path());
    }
    void flushFileSystem(const Fd& file) override {
        if (syncfs(file.get()) != 0) raiseErrno(errno, true, file.path());
    }
};

constinit PlatformDisk platform;
Disk* inUse = &platform;  // the platform's, or a disk put in its place

}  // namespace

Disk& platformDisk() { return platform; }

Disk& disk() { return *inUse; }

Disk& useDisk(Disk& replacement) { return *std::exchange(inUse, &replacement); }

void writeAll(const Fd& fd, const Bytes& data, off_t offset) { disk().write(fd, data, offset); }

void truncateTo(const Fd& fd, off_t length) { disk().truncate(fd, length); }

void flushData(const Fd& fd) { disk().flushData(fd); }

void flushFile(const Fd& fd) { disk().flushFile(fd); }

void flushFolder(const Fd& folder) { disk().flushFolder(folder); }

void flushFileSystem(const Fd& file) { disk().flushFileSystem(file); }

}  // namespace rt::posix
