#include "rt/posix_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

namespace {
std::string openFailingName;  // the test hook's file name,
int opensToFailure = 0;       // its countdown
int openFailure = 0;          // and its error

bool endsWith(const std::string& path, const std::string& name) {
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
}
}  // namespace

void failNthOpenOf(const std::string& name, int nth, int error) {
    openFailingName = name;
    opensToFailure = nth;
    openFailure = error;
}

Fd openFile(const std::string& path, int flags, mode_t mode) {
    const bool writing = (flags & (O_WRONLY | O_RDWR)) != 0;
    if (opensToFailure > 0 && endsWith(path, openFailingName) && --opensToFailure == 0)
        raiseErrno(openFailure, writing, path + " (injected)");
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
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

Fd openFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOTDIR) raise(err::AccessDenied, path + ": not a folder");
    if (fd < 0) raiseErrno(errno, false, path);
    return Fd(fd, path);
}

off_t fileSize(const Fd& fd) {
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) raiseErrno(errno, false, fd.path());
    return st.st_size;
}

Bytes readAt(const Fd& fd, off_t offset, size_t length) {
    Bytes data(length, '\0');
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd.get(), data.data() + done, length - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raiseErrno(errno, false, fd.path());
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    data.resize(done);
    return data;
}

Bytes readAll(const Fd& fd) { return readAt(fd, 0, static_cast<size_t>(fileSize(fd))); }

void removeIfPresent(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) raiseErrno(errno, true, path);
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
        ::unlink(path.c_str());
        throw;
    }
    if (!filled) {
        fd.reset();
        ::unlink(path.c_str());
    }
    return filled;
}

namespace {
int writesToHook = 0;             // the test hook's countdown
std::function<void()> writeHook;  // and what it does
size_t writeHookKeeps = 0;        // the bytes written before it acts
int writesToLastingFailure = 0;   // the countdown to a disk that stays full
int armedLastingFailure = 0;      // its error
int lastingFailure = 0;           // that error, once reached
std::function<void(off_t, size_t)> writeWatch;
int folderFlushesToFailure = 0;  // the countdown to a folder flush that fails
int folderFlushError = 0;        // and its error
std::function<void()> stepFlushed;
std::function<void(const std::string&, off_t, const Bytes&)> stepWriting;

void failWhileLasting(const std::string& path) {
    if (lastingFailure != 0) raiseErrno(lastingFailure, true, path + " (injected)");
}

void writeRange(const Fd& fd, const char* data, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = offset < 0 ? ::write(fd.get(), data + done, size - done)
                                     : ::pwrite(fd.get(), data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raiseErrno(errno, true, fd.path());
        if (n == 0) raise(err::DiskFull, fd.path() + ": nothing written");
        done += static_cast<size_t>(n);
    }
}
}  // namespace

void beforeNthWrite(int nth, std::function<void()> action, size_t keep) {
    writesToHook = nth;
    writeHook = std::move(action);
    writeHookKeeps = keep;
}

void failNthWrite(int nth, int error) {
    beforeNthWrite(nth, [error] { raiseErrno(error, true, "injected"); });
}

void failFromNthWrite(int nth, int error) {
    writesToLastingFailure = nth;
    armedLastingFailure = error;
    lastingFailure = 0;
}

void watchWrites(std::function<void(off_t offset, size_t length)> watch) { writeWatch = std::move(watch); }

void failNthFolderFlush(int nth, int error) {
    folderFlushesToFailure = nth;
    folderFlushError = error;
}

void recordDiskSteps(std::function<void()> flushed,
                     std::function<void(const std::string& path, off_t offset, const Bytes& bytes)> writing) {
    stepFlushed = std::move(flushed);
    stepWriting = std::move(writing);
}

void flushFolder(const Fd& folder) {
    if (folderFlushesToFailure > 0 && --folderFlushesToFailure == 0)
        raiseErrno(folderFlushError, true, folder.path() + " (injected)");
    if (fsync(folder.get()) != 0) raiseErrno(errno, true, folder.path());
    if (stepFlushed) stepFlushed();
}

void flushData(const Fd& fd) {
    if (fdatasync(fd.get()) != 0) raiseErrno(errno, true, fd.path());
    if (stepFlushed) stepFlushed();
}

void truncateTo(const Fd& fd, off_t length) {
    failWhileLasting(fd.path());
    while (::ftruncate(fd.get(), length) != 0) {
        if (errno != EINTR) raiseErrno(errno, true, fd.path());
    }
}

void writeAll(const Fd& fd, const Bytes& data, off_t offset) {
    if (writeWatch) writeWatch(offset, data.size());
    if (stepWriting) stepWriting(fd.path(), offset, data);
    if (writesToLastingFailure > 0 && --writesToLastingFailure == 0) lastingFailure = armedLastingFailure;
    failWhileLasting(fd.path());
    if (writesToHook > 0 && --writesToHook == 0) {
        const std::function<void()> action = std::move(writeHook);
        writeHook = nullptr;
        const size_t kept = std::min(writeHookKeeps, data.size());
        writeRange(fd, data.data(), kept, offset);
        action();
        writeRange(fd, data.data() + kept, data.size() - kept, offset < 0 ? offset : offset + static_cast<off_t>(kept));
        return;
    }
    writeRange(fd, data.data(), data.size(), offset);
}

}  // namespace rt::posix
