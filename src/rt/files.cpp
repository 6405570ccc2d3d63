#include "rt/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rt/error.hpp"
#include "rt/posix_file.hpp"

namespace rt {
namespace {

constexpr size_t kMaxName = 260;

bool hasWildcard(const Bytes& name) { return name.find_first_of("*?") != Bytes::npos; }

// Kind of the entry a name finds: 0 none (or unreachable), 1 file, 2 folder.
int entryKind(const Bytes& name) {
    if (hasWildcard(name)) raise(err::BadFileName);
    struct stat st {};
    if (stat(nativePath(name).c_str(), &st) != 0) return 0;
    return S_ISDIR(st.st_mode) ? 2 : 1;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only lasting once the folder itself is on the disk; failure here changes nothing
// the program could act on, so it is not reported.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

// Writes `content` to a new file at `temp`, flushed to the disk. On failure nothing is left behind.
void writeTemporary(const std::string& temp, const Bytes& content, mode_t mode) {
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) raiseErrno(errno, true);  // stale copy
    posix::Fd fd = posix::openFile(temp, O_WRONLY | O_CREAT | O_EXCL, 0666);
    struct RemoveUnlessKept {
        const std::string& path;
        bool keep = false;
        ~RemoveUnlessKept() {
            if (!keep) ::unlink(path.c_str());
        }
    } guard{temp};
    if (mode != 0) fchmod(fd.get(), mode);
    posix::writeAll(fd, content);
    if (fsync(fd.get()) != 0) raiseErrno(errno, true);
    fd.close();
    guard.keep = true;
}

}  // namespace

int errorFromErrno(int e, bool writing) {
    switch (e) {
        case ENOENT:
        case ENOTDIR: return err::FileNotFound;
        case EEXIST: return err::FileExists;
        case EACCES:
        case EPERM:
        case EBUSY:
        case ETXTBSY:
        case EISDIR: return err::AccessDenied;
        case EROFS: return err::WriteProtected;
        case ENOSPC:
        case EDQUOT: return err::DiskFull;
        case EMFILE:
        case ENFILE: return err::TooManyFiles;
        case ENAMETOOLONG: return err::NameTooLong;
        case ENOMEM: return err::OutOfMemory;
        case EIO: return writing ? err::DiskFull : err::ReadPastEnd;
        default: return err::PlatformFailure;
    }
}

void raiseErrno(int e, bool writing) { raise(errorFromErrno(e, writing)); }

void checkFileName(const Bytes& name) {
    if (hasWildcard(name) || name.size() > kMaxName) raise(err::BadFileName);
}

bool fileExists(const Bytes& name) { return entryKind(name) == 1; }

bool folderExists(const Bytes& name) { return entryKind(name) == 2; }

void makeFolder(const Bytes& name) {
    if (name.size() > kMaxName) raise(err::InvalidCall);
    if (hasWildcard(name)) raise(err::BadFileName);
    if (::mkdir(nativePath(name).c_str(), 0777) != 0) raiseErrno(errno, true);
}

Bytes readWholeFile(const Bytes& name) {
    checkFileName(name);
    return posix::readAll(posix::openFile(nativePath(name), O_RDONLY));
}

void copyFile(const Bytes& source, const Bytes& destination, bool failIfExists) {
    checkFileName(destination);
    const Bytes content = readWholeFile(source);
    const int kind = entryKind(destination);
    if (kind == 2) raise(err::AccessDenied);
    if (kind == 1 && failIfExists) raise(err::FileExists);
    writeFileAtomic(destination, content);
}

void deleteFile(const Bytes& name) {
    checkFileName(name);
    if (::unlink(nativePath(name).c_str()) != 0) raiseErrno(errno, true);
}

void writeFileAtomic(const Bytes& name, const Bytes& content) {
    checkFileName(name);
    const std::string path = nativePath(name);
    mode_t mode = 0;  // a new file takes the default permissions
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) raise(err::AccessDenied);
        if (::access(path.c_str(), W_OK) != 0) raise(err::AccessDenied);  // kept read-only on purpose
        mode = st.st_mode & 07777;
    }
    const std::string temp = path + ".qvtmp";
    writeTemporary(temp, content, mode);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        raiseErrno(e, true);
    }
    syncFolder(folderOf(path));
}

}  // namespace rt
