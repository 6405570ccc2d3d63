#include "rt/boot_record.hpp"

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

// The boots of the record: none while there is none yet, nothing for one there that cannot be read
// (left as it is).
std::optional<std::vector<Bytes>> readRecord(const Bytes& record) {
    try {
        return bootsOf(readWholeFile(record));
    } catch (const Error&) {
    }
    try {
        if (entryKindHere(record) == EntryKind::None) return std::vector<Bytes>{};
    } catch (const Error&) {
    }
    return std::nullopt;
}

}  // namespace

Bytes bootRecordBelow(const std::string& root) {
    std::string name = identity().environmentPrefix;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const uid_t user = ::geteuid();
    const std::string folder = root + "/" + name + "-boots-" + std::to_string(user);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    // Made now or before, by this user or by another in its place: only a folder itself (a link is
    // not followed), this user's, that no one else may put a record into, holds this user's proof.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return {};
    if (!S_ISDIR(st.st_mode) || st.st_uid != user || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return {};
    return programName(folder) + "\\" + kBootRecordFile;
}

std::vector<Bytes> keepBoot(const Bytes& record, const Bytes& boot) {
    const std::optional<std::vector<Bytes>> read = readRecord(record);
    if (!read) return {};
    const std::vector<Bytes>& before = *read;
    if (boot.empty() || std::find(before.begin(), before.end(), boot) != before.end()) return before;
    std::vector<Bytes> kept = before;
    kept.push_back(boot);
    if (kept.size() > kKeptBoots) kept.erase(kept.begin(), kept.end() - kKeptBoots);
    Bytes text;
    for (const Bytes& b : kept) text += b + "\n";
    try {
        writeFileAtomic(record, text);
    } catch (const Error&) {
        // Not written: the marks of this boot cannot be proven this workstation's after a restart.
    }
    return before;
}

}  // namespace rt
