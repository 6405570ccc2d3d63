#include "rt/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "rt/disk.hpp"
#include "rt/error.hpp"
#include "rt/posix_file.hpp"
#include "rt/text.hpp"

namespace rt {
namespace {

constexpr size_t kMaxName = 260;
// The longest name of one entry in a folder that every file system here takes.
constexpr size_t kMaxEntryName = 255;

bool hasWildcard(const Bytes& name) { return name.find_first_of("*?") != Bytes::npos; }

// The one rule of "not there", for every look at a name: nothing stands at the name only when the
// file system says so ("no such file", or a file where a folder of the path should be). Any other
// failure (no right to search a folder on the way, a failing disk, a stale share) raises its error:
// a name that cannot be looked at is never taken for one that is not there. The entry itself, a
// link not followed; false when nothing stands there.
bool lookedAtHere(const std::string& path, struct stat& st) {
    if (posix::disk().lookAt(path, st) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    raiseErrno(errno, false, path);
}

// A rename, a new or a removed file is only lasting once the folder itself is on the disk. After
// an atomic rewrite a failure here changes nothing the program could act on (BestEffort); for a
// change the program relies on (the result journal) it raises (Required). A folder its user may
// search but not read cannot be opened to be flushed: the whole file system that holds it is
// flushed instead, through `witness`, a file of that folder the caller holds open.
enum class FolderFlush { BestEffort, Required };
void syncFolder(const std::string& folder, FolderFlush flush, const posix::Fd* witness = nullptr) {
    try {
        posix::Fd opened;
        try {
            opened = posix::openFolder(folder);
        } catch (const Error& e) {
            if (witness == nullptr || witness->get() < 0 || e.number != err::AccessDenied) throw;
            posix::flushFileSystem(*witness);
            return;
        }
        posix::flushFolder(opened);
    } catch (const Error&) {
        if (flush == FolderFlush::Required) throw;
    }
}

// A file at exactly `path`, opened to stand witness for its folder's flush; none (-1) when it
// cannot be opened.
posix::Fd witnessOf(const std::string& path) {
    try {
        return posix::openFile(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    } catch (const Error&) {
        return {};
    }
}

// Flushes the folder of the entry just made or named at `path` to the disk, that entry the witness.
void flushFolderOfNew(const std::string& path) {
    const posix::Fd witness = witnessOf(path);
    syncFolder(posix::folderOf(path), FolderFlush::Required, &witness);
}

// The path the folder at `path` resolves to once its links and ".." are resolved: one folder is
// told from another by it, as every share keeps it (a share may number a folder anew at each look,
// never its path). Nothing when no folder stands there; raises when it cannot be looked at or
// resolved.
std::optional<std::string> resolvedFolder(const std::string& path) {
    struct stat st {};
    if (!lookedAtHere(path, st)) return std::nullopt;
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) {
        // Never 63: something stands there, what it leads to cannot be reached.
        if (errno == ENOENT || errno == ENOTDIR) raise(err::AccessDenied, path + ": cannot be resolved");
        raiseErrno(errno, false, path);
    }
    const std::string folder(resolved.get());
    if (!lookedAtHere(folder, st) || !S_ISDIR(st.st_mode)) return std::nullopt;
    return folder;
}

// What `st`, the look at an entry itself, says of it; a link is followed by `followed` (a look at
// what it leads to, into `st`). Never 63 for a link: it is there, what it leads to cannot be reached.
FileLook lookOf(struct stat& st, const std::string& path, const std::function<int(struct stat&)>& followed) {
    if (S_ISLNK(st.st_mode) && followed(st) != 0)
        raise(err::AccessDenied, path + ": a link whose file cannot be reached: " + std::strerror(errno));
    return FileLook{S_ISREG(st.st_mode), S_ISDIR(st.st_mode), static_cast<long long>(st.st_size),
                    static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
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
        case EDQUOT:
        case EFBIG: return err::DiskFull;
        case EMFILE:
        case ENFILE: return err::TooManyFiles;
        case ENAMETOOLONG: return err::NameTooLong;
        case ENOMEM: return err::OutOfMemory;
        case EIO: return writing ? err::DiskFull : err::ReadPastEnd;
        default: return err::PlatformFailure;
    }
}

void raiseErrno(int e, bool writing, const std::string& path) {
    std::string detail = path.empty() ? std::string() : path + ": ";
    detail += std::strerror(e) + (" (errno " + std::to_string(e) + ")");
    raise(errorFromErrno(e, writing), std::move(detail));
}

void checkFileName(const Bytes& name) {
    if (hasWildcard(name) || name.size() > kMaxName) raise(err::BadFileName);
}

void checkOwnEntryName(const Bytes& name) {
    if (hasWildcard(name)) raise(err::BadFileName);
    const size_t ownStart = lastStepStart(name);
    if (ownStart > kMaxName || name.size() - ownStart > kMaxEntryName) raise(err::BadFileName);
}

bool fileExists(const Bytes& name) {
    const std::optional<FileLook> look = lookAtFile(name);
    return look && !look->folder;
}

std::optional<FileLook> lookAtFile(const Bytes& name) {
    checkFileName(name);
    const std::string path = nativePath(name);
    struct stat st {};
    if (!lookedAtHere(path, st)) return std::nullopt;
    return lookOf(st, path, [&](struct stat& to) { return ::stat(path.c_str(), &to); });
}

bool folderExists(const Bytes& name) {
    const std::optional<FileLook> look = lookAtFile(name);
    return look && look->folder;
}

void makeFolder(const Bytes& name) {
    if (name.size() > kMaxName) raise(err::InvalidCall);
    if (hasWildcard(name)) raise(err::BadFileName);
    const std::string path = nativePath(name);
    if (::mkdir(path.c_str(), 0777) != 0) raiseErrno(errno, true, path);
}

Bytes readWholeFile(const Bytes& name) {
    checkFileName(name);
    return posix::readAll(posix::openFile(nativePath(name), O_RDONLY));
}

void copyFile(const Bytes& source, const Bytes& destination, bool failIfExists) {
    checkFileName(destination);
    const Bytes content = readWholeFile(source);
    const std::optional<FileLook> there = lookAtFile(destination);
    if (there && !there->regular) raise(err::AccessDenied, nativePath(destination) + ": not a regular file");
    if (there && failIfExists) raise(err::FileExists, nativePath(destination));
    writeFileAtomic(destination, content);
}

void deleteFile(const Bytes& name) {
    checkFileName(name);
    const std::string path = nativePath(name);
    if (posix::disk().remove(path) != 0) raiseErrno(errno, true, path);
}

void removeFileHere(const Bytes& name) {
    checkOwnEntryName(name);
    const std::string path = nativePath(name);
    if (posix::disk().remove(path) != 0) raiseErrno(errno, true, path);
}

void deleteFileDurably(const Bytes& name) {
    checkOwnEntryName(name);
    const std::string path = nativePath(name);
    // The folder is opened for its flush before the file goes. Only where it cannot be (searched,
    // not read) is the file itself held open through its removal, to stand witness: a removed file
    // still open stays on a share (".nfsXXXX" on NFS, "delete pending" on SMB) until it is closed,
    // and for good when the process is killed meanwhile.
    posix::Fd folder;
    try {
        folder = posix::openFolder(posix::folderOf(path));
    } catch (const Error&) {
    }
    const posix::Fd witness = folder.get() < 0 ? witnessOf(path) : posix::Fd();
    removeFileHere(name);
    if (folder.get() >= 0) posix::flushFolder(folder);
    else syncFolder(posix::folderOf(path), FolderFlush::Required, &witness);
}

void deleteFileInFolder(const Bytes& name, const Bytes& folder, const JudgedEntry& asJudged) {
    checkFileName(name);
    const std::string path = nativePath(name);
    const std::string entry = posix::entryNameOf(path);
    if (entry.empty() || entry == "." || entry == "..") raise(err::AccessDenied, path + ": no file name");
    // The folder that holds it must resolve to the path `folder` resolves to (sameFolder). That
    // folder is then held, reached without following a link at any step (one swapped for a link
    // meanwhile is refused), and the entry is looked at, read for its judgement and removed
    // through it alone: what was judged is what goes, whatever the name leads to meanwhile.
    const std::optional<std::string> wanted = resolvedFolder(nativePath(folder));
    const std::optional<std::string> holding = resolvedFolder(posix::folderOf(path));
    if (!holding) raise(err::FileNotFound, path);
    if (holding != wanted) raise(err::AccessDenied, path + ": outside " + nativePath(folder));
    const posix::Fd holder = posix::openFolderAlong(*holding);
    struct stat st {};
    if (fstatat(holder.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) raiseErrno(errno, true, path);
    const FileLook look = lookOf(st, path,
                                 [&](struct stat& to) { return fstatat(holder.get(), entry.c_str(), &to, 0); });
    if (!look.regular) raise(err::AccessDenied, path + ": not a regular file");
    if (!asJudged(look, [&] { return posix::readAll(posix::openFileIn(holder, entry, O_RDONLY)); })) return;
    if (posix::disk().removeIn(holder, entry) != 0) raiseErrno(errno, true, path);
}

bool folderSearchable(const Bytes& name) {
    checkFileName(name);
    struct stat st {};
    return posix::disk().lookAt(nativePath(name) + "/.", st) == 0;
}

bool sameFolder(const Bytes& a, const Bytes& b) {
    checkFileName(a);
    checkFileName(b);
    const std::optional<std::string> folder = resolvedFolder(nativePath(a));
    return folder && folder == resolvedFolder(nativePath(b));
}

EntryKind entryKindHere(const Bytes& name) {
    checkOwnEntryName(name);
    const std::string path = nativePath(name);
    struct stat st {};
    if (!lookedAtHere(path, st)) return EntryKind::None;
    if (S_ISLNK(st.st_mode)) return EntryKind::Link;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
}

Bytes readRegularFileHere(const Bytes& name) {
    checkOwnEntryName(name);
    return posix::readAll(posix::openFile(nativePath(name), O_RDONLY | O_NOFOLLOW));
}

long long changedAtHere(const Bytes& name) {
    checkOwnEntryName(name);
    const std::string path = nativePath(name);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) raiseErrno(errno, false, path);
    return static_cast<long long>(st.st_ctim.tv_sec);
}

void writeNewFileData(const Bytes& name, const Bytes& content) {
    checkOwnEntryName(name);
    const std::string path = nativePath(name);
    posix::Fd fd = posix::openFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    const EntryId made = posix::entryIdOf(fd);
    try {
        posix::writeAll(fd, content, 0);
        posix::flushData(fd);
        fd.close();
    } catch (const Error&) {
        // The file cut short is removed while the name is still its own (the open file's number,
        // looked at while it is held open): another program may have put a file of its own there.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && posix::entryIdOf(st) == made) posix::disk().remove(path);
        throw;
    }
}

void writeNewFileDurably(const Bytes& name, const Bytes& content) {
    writeNewFileData(name, content);
    flushFolderOfNew(nativePath(name));
}

void appendDurably(const Bytes& name, const Bytes& content) {
    checkOwnEntryName(name);
    const std::string path = nativePath(name);
    for (bool firstLook = true;; firstLook = false) {
        try {
            posix::Fd fd = posix::openFile(path, O_WRONLY | O_APPEND | O_NOFOLLOW);
            posix::writeAll(fd, content);
            posix::flushData(fd);
            fd.close();
            return;
        } catch (const Error& e) {
            if (e.number != err::FileNotFound || !firstLook) throw;
        }
        try {
            writeNewFileDurably(name, content);
            return;
        } catch (const Error& e) {
            if (e.number != err::FileExists) throw;
        }
    }
}

bool addNameDurably(const Bytes& existing, const Bytes& name) {
    checkOwnEntryName(existing);
    checkOwnEntryName(name);
    const std::string from = nativePath(existing), to = nativePath(name);
    if (posix::disk().link(from, to) != 0) {
        const int e = errno;
        // The file system keeps one name per file (EPERM is how some shares say so).
        if (e == EPERM || e == EOPNOTSUPP || e == ENOSYS || e == EMLINK) return false;
        raiseErrno(e, true, to);
    }
    flushFolderOfNew(to);
    return true;
}

bool moveNameDurably(const Bytes& from, const Bytes& to) {
    checkOwnEntryName(from);
    checkOwnEntryName(to);
    const std::string source = nativePath(from), target = nativePath(to);
    if (posix::disk().renameNoReplace(source, target) != 0) {
        const int e = errno;
        if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP) return false;
        raiseErrno(e, true, source);
    }
    flushFolderOfNew(target);
    return true;
}

bool moveNameAnyWay(const Bytes& from, const Bytes& to) {
    if (moveNameDurably(from, to)) return true;
    if (!addNameDurably(from, to)) return false;
    removeFileHere(from);
    return true;
}

void renameEntry(const Bytes& from, const Bytes& to) {
    checkOwnEntryName(from);
    checkOwnEntryName(to);
    const std::string source = nativePath(from), target = nativePath(to);
    if (posix::disk().rename(source, target) != 0) raiseErrno(errno, true, source);
}

void replaceDurably(const Bytes& from, const Bytes& to) {
    renameEntry(from, to);
    flushFolderOfNew(nativePath(to));
}

void writeFileAtomic(const Bytes& name, const Bytes& content) {
    checkFileName(name);
    const std::string path = nativePath(name);
    mode_t mode = 0;  // a new file takes the default permissions
    struct stat st {};
    if (lookAtFile(name)) {
        if (stat(path.c_str(), &st) != 0) raiseErrno(errno, false, path);
        if (!S_ISREG(st.st_mode)) raise(err::AccessDenied, path + ": not a regular file");
        if (::access(path.c_str(), W_OK) != 0) raise(err::AccessDenied, path + ": read-only");  // on purpose
        mode = st.st_mode & 07777;
    }
    // The content goes to a new file beside it, on the disk before it takes the old one's place.
    const std::string temp = path + posix::kRewriteSuffix;
    posix::writeNewFile(temp, [&](const posix::Fd& fd) {
        if (mode != 0) fchmod(fd.get(), mode);
        posix::writeAll(fd, content);
        posix::flushFile(fd);
        return true;
    });
    if (posix::disk().rename(temp, path) != 0) {
        const int e = errno;
        posix::disk().remove(temp);
        raiseErrno(e, true, path);
    }
    syncFolder(posix::folderOf(path), FolderFlush::BestEffort);
}

}  // namespace rt
