#include "rt/posix_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

Fd openFile(const std::string& path, int flags, mode_t mode) {
    const bool writing = (flags & (O_WRONLY | O_RDWR)) != 0;
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    // A named pipe without a reader refuses a writing open at once (ENXIO): it is no file either.
    if (fd < 0 && errno == ENXIO) raise(err::AccessDenied, path + ": not a regular file");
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

namespace {
int writesToHook = 0;               // the test hook's countdown
std::function<void()> writeHook;    // and what it does
}  // namespace

void beforeNthWrite(int nth, std::function<void()> action) {
    writesToHook = nth;
    writeHook = std::move(action);
}

void failNthWrite(int nth, int error) {
    beforeNthWrite(nth, [error] { raiseErrno(error, true, "injected"); });
}

void truncateTo(const Fd& fd, off_t length) {
    while (::ftruncate(fd.get(), length) != 0) {
        if (errno != EINTR) raiseErrno(errno, true, fd.path());
    }
}

void writeAll(const Fd& fd, const Bytes& data, off_t offset) {
    if (writesToHook > 0 && --writesToHook == 0) {
        const std::function<void()> action = std::move(writeHook);
        writeHook = nullptr;
        action();
    }
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = offset < 0 ? ::write(fd.get(), data.data() + done, data.size() - done)
                                     : ::pwrite(fd.get(), data.data() + done, data.size() - done,
                                                offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raiseErrno(errno, true, fd.path());
        if (n == 0) raise(err::DiskFull, fd.path() + ": nothing written");
        done += static_cast<size_t>(n);
    }
}

}  // namespace rt::posix
