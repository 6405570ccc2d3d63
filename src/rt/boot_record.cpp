#include "rt/boot_record.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>

#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/identity.hpp"
#include "rt/paths.hpp"
#include "rt/posix_file.hpp"

namespace rt {
namespace {

// The boots a record's text names, one a line; blank lines and line ends aside.
std::vector<Bytes> bootsOf(const Bytes& text) {
    std::vector<Bytes> boots;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == Bytes::npos) end = text.size();
        Bytes line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) boots.push_back(line);
        from = end + 1;
    }
    return boots;
}

// What the file system says of a folder held open.
struct stat lookAtHeld(const posix::Fd& folder) {
    struct stat st {};
    if (::fstat(folder.get(), &st) != 0) raiseErrno(errno, false, folder.path());
    return st;
}

// Whether a user may keep a folder of its own in the held `root`: a folder (a link at its name
// is never opened), the superuser's or this user's own, and one others may write to (the
// workstation's /var/tmp) only where no one can take away or rename what is not theirs (the
// sticky bit). Another user's root, or one others may change freely, could have a user's folder
// swapped under it.
bool rootForUsersFolders(const posix::Fd& root) {
    const struct stat st = lookAtHeld(root);
    const bool ownersOnly = (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
    return S_ISDIR(st.st_mode) && (st.st_uid == 0 || st.st_uid == ::geteuid()) && ownersOnly;
}

// Whether the held `folder` holds this user's proof: a folder, this user's, that no one else may
// put a record into.
bool usersOwnFolder(const posix::Fd& folder) {
    const struct stat st = lookAtHeld(folder);
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The boots of the record `name` in the held folder: none while there is none yet, nothing for
// one there that cannot be read, a link among them (left as it is).
std::optional<std::vector<Bytes>> readRecord(const posix::Fd& folder, const std::string& name) {
    try {
        return bootsOf(posix::readAll(posix::openFileIn(folder, name, O_RDONLY | O_NOFOLLOW)));
    } catch (const Error& e) {
        // In a folder held open, "not found" is only ever a name not there.
        if (e.number == err::FileNotFound) return std::vector<Bytes>{};
    }
    return std::nullopt;
}

}  // namespace

Bytes bootRecordBelow(const std::string& root) {
    std::string name = identity().environmentPrefix;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    name += "-boots-" + std::to_string(::geteuid());
    // Each step through the folder the one before holds open, a link at no step followed: what is
    // checked is what is used.
    try {
        const posix::Fd below = posix::openFolderHere(root);
        if (!rootForUsersFolders(below)) return {};
        if (::mkdirat(below.get(), name.c_str(), 0700) != 0 && errno != EEXIST) return {};
        // Made now or before, by this user or by another in its place.
        if (!usersOwnFolder(posix::openFolderIn(below, name))) return {};
    } catch (const Error&) {
        return {};
    }
    return programName(root + "/" + name) + "\\" + kBootRecordFile;
}

std::vector<Bytes> keepBoot(const Bytes& record, const Bytes& boot) {
    const std::string path = nativePath(record);
    const std::string name = posix::entryNameOf(path);
    // The record is read and written only in its folder as checked, held open: a folder put in its
    // place meanwhile (or a link to another) is never read nor written.
    posix::Fd folder;
    try {
        folder = posix::openFolderHere(posix::folderOf(path));
        if (!usersOwnFolder(folder)) return {};
    } catch (const Error&) {
        return {};
    }
    const std::optional<std::vector<Bytes>> read = readRecord(folder, name);
    if (!read) return {};
    const std::vector<Bytes>& before = *read;
    if (boot.empty() || std::find(before.begin(), before.end(), boot) != before.end()) return before;
    std::vector<Bytes> kept = before;
    kept.push_back(boot);
    if (kept.size() > kKeptBoots) kept.erase(kept.begin(), kept.end() - kKeptBoots);
    Bytes text;
    for (const Bytes& b : kept) text += b + "\n";
    try {
        posix::rewriteFileIn(folder, name, text);
    } catch (const Error&) {
        // Not written: the marks of this boot cannot be proven this workstation's after a restart.
    }
    return before;
}

}  // namespace rt
