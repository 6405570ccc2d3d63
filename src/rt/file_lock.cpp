#include "rt/file_lock.hpp"

#include <fcntl.h>

#include <cerrno>

#include "rt/disk.hpp"
#include "rt/files.hpp"
#include "rt/posix_file.hpp"

namespace rt {

struct FileLock::Handle {
    posix::Fd fd;
};

FileLock::FileLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FileLock::~FileLock() = default;
FileLock::FileLock(FileLock&&) noexcept = default;
FileLock& FileLock::operator=(FileLock&&) noexcept = default;

std::optional<FileLock> FileLock::tryTake(const Bytes& name) {
    checkFileName(name);
    const std::string path = nativePath(name);
    auto handle = std::make_unique<Handle>(Handle{posix::openFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0666)});
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;  // the whole file, however long
    while (posix::disk().setLock(handle->fd, F_OFD_SETLK, lock) != 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return std::nullopt;
        raiseErrno(errno, true, path);
    }
    return FileLock(std::move(handle));
}

}  // namespace rt
