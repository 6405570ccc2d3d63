/*
 * Maps the program's file names to platform paths and back. nativePath decodes the cp932 name to
 * UTF-8 and turns '\' into '/'. It sends drive and network names below a fixed folder under /proc,
 * then rebuilds the path one step at a time, checking each step with lstat and falling back to a
 * case-blind scan of the folder. programName goes the other way, and lastStepStart finds a name's
 * last step in the raw bytes.
 */
#include "rt/paths.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "rt/text.hpp"

namespace rt {
namespace {

// Where drive-letter and network names lead: below /proc nothing can be made or found.
constexpr const char* kNoDrive = "/proc/no-drive";

bool entryExists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link still counts as an entry of that exact name.
    return lstat(path.c_str(), &st) == 0;
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The entry of `folder` whose name equals `name` but for letter case (the first in byte order
// when several do).
std::optional<std::string> findIgnoringCase(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = readdir(dir)) {
        const std::string entryName = entry->d_name;
        // Taking the least name in byte order makes the choice independent of readdir's order.
        if (equalIgnoringCase(entryName, name) && (!found || entryName < *found)) found = entryName;
    }
    closedir(dir);
    return found;
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string nativePath(const Bytes& name) {
    std::string text = toUtf8(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    const bool drive = text.size() >= 2 && text[1] == ':' &&
                       ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    if (drive || text.rfind("//", 0) == 0) {
        // The drive letter is kept as the first step below the fixed folder: "C:\a" becomes
        // "/proc/no-drive/C/a".
        return join(kNoDrive, text.substr(0, 1) + (drive ? text.substr(2) : text.substr(1)));
    }

    std::string path = (!text.empty() && text[0] == '/') ? "/" : "";
    bool matching = true;  // false once a step exists under no spelling: nothing below it can
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t slash = text.find('/', pos);
        const std::string step = text.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? text.size() : slash + 1;
        if (step.empty()) continue;
        std::string next = join(path, step);
        // Dot steps are kept as written. A step is looked up only while every step before it was
        // found, since a missing folder has no entries to scan.
        if (matching && step != "." && step != ".." && !entryExists(next)) {
            if (const auto spelled = findIgnoringCase(path, step)) {
                next = join(path, *spelled);
            } else {
                matching = false;
            }
        }
        path = next;
    }
    // A trailing slash in the name survives the rebuild, which drops empty steps.
    if (!text.empty() && text.back() == '/' && !path.empty() && path.back() != '/') path += '/';
    return path;
}

Bytes programName(const std::string& native) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(native, ec);
    // If the absolute path cannot be formed, the path is used as given.
    if (ec) absolute = native;
    std::string path = absolute.lexically_normal().string();
    // The root keeps its only slash, so "/" becomes "\".
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    std::replace(path.begin(), path.end(), '/', '\\');
    return fromUtf8(path);
}

size_t lastStepStart(const Bytes& name) {
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<unsigned char>(name[i]);
        // Skips the second byte of a double-byte character, so a 0x5C there never counts as a
        // separator.
        if (isLeadByte(b)) ++i;
        else if (b == '\\' || b == '/') start = i + 1;
    }
    return start;
}

}  // namespace rt
