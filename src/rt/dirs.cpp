#include "rt/dirs.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "rt/error.hpp"
#include "rt/paths.hpp"
#include "rt/text.hpp"
#include "rt/textlist.hpp"

namespace rt {
namespace {

constexpr size_t kMaxPattern = 260;
constexpr int kMaxLevels = 127;

struct Entry {
    Bytes name;          // as the program sees it (cp932)
    std::string native;  // as the platform spells it
    bool folder;
};

std::string join(const std::string& folder, const std::string& name) {
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Entries of a platform folder, "." and ".." left out, in name order. None when it cannot be read.
std::vector<Entry> entriesOf(const std::string& folder) {
    std::vector<Entry> entries;
    if (folder.empty()) return entries;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return entries;
    while (const dirent* d = readdir(dir)) {
        const std::string native = d->d_name;
        if (native == "." || native == "..") continue;
        struct stat st {};
        const bool isFolder = stat(join(folder, native).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({fromUtf8(native), native, isFolder});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return std::tie(a.name, a.native) < std::tie(b.name, b.native); });
    return entries;
}

// The text split into characters (one or two bytes each).
std::vector<std::string_view> characters(const Bytes& text) {
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < text.size();) {
        const size_t n = isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        chars.emplace_back(text.data() + i, n);
        i += n;
    }
    return chars;
}

// Byte position of the last character when it is a '\' of its own (not a second byte), else npos.
size_t trailingSeparator(const Bytes& name) {
    const auto chars = characters(name);
    if (chars.empty() || chars.back() != "\\") return Bytes::npos;
    return name.size() - 1;
}

Bytes withoutTrailingSeparator(const Bytes& name) {
    const size_t at = trailingSeparator(name);
    return at == Bytes::npos ? name : name.substr(0, at);
}

bool sameCharacter(std::string_view a, std::string_view b) {
    if (a.size() == 1 && b.size() == 1) {
        auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        return upper(a[0]) == upper(b[0]);
    }
    return a == b;
}

// Wildcard match of a name: '*' any run of characters, '?' one character, letter case ignored.
bool matches(const Bytes& pattern, const Bytes& name) {
    const Bytes wanted = pattern == "*.*" ? Bytes("*") : pattern;  // "*.*" also finds names without '.'
    const auto p = characters(wanted);
    const auto n = characters(name);
    size_t pi = 0, ni = 0;
    size_t starP = Bytes::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == "*") {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == "?" || sameCharacter(p[pi], n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != Bytes::npos) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == "*") ++pi;
    return pi == p.size();
}

// Names of the entries a pattern finds.
std::vector<std::string> search(const Bytes& pattern) {
    // Split at the last '\' that is a character of its own.
    size_t split = Bytes::npos;
    size_t at = 0;
    for (const auto c : characters(pattern)) {
        if (c == "\\") split = at;
        at += c.size();
    }
    const Bytes last = split == Bytes::npos ? pattern : pattern.substr(split + 1);
    if (last.find_first_of("*?") == Bytes::npos) {
        struct stat st {};
        if (last.empty() || lstat(nativePath(pattern).c_str(), &st) != 0) return {};
        return {toUtf8(last)};
    }
    const Bytes folder = split == Bytes::npos ? Bytes(".") : split == 0 ? Bytes("\\") : pattern.substr(0, split);
    std::vector<std::string> found;
    for (const Entry& e : entriesOf(nativePath(folder))) {
        if (matches(last, e.name)) found.push_back(e.native);
    }
    return found;
}

using FolderId = std::pair<dev_t, ino_t>;

// Lists `name` and, depth first, the folders below it. Each real folder is walked once, so links
// that lead back up the tree cannot make the walk endless.
void walk(const std::string& native, const Bytes& name, int level, std::set<FolderId>& seen,
          std::vector<Bytes>& lines) {
    lines.push_back(name);
    struct stat st {};
    if (level >= kMaxLevels || stat(native.c_str(), &st) != 0) return;
    if (!seen.insert({st.st_dev, st.st_ino}).second) return;
    for (const Entry& e : entriesOf(native)) {
        if (!e.folder || e.name.find_first_of("\r\n") != Bytes::npos) continue;  // no line can hold it
        walk(join(native, e.native), name + "\\" + e.name, level + 1, seen, lines);
    }
}

}  // namespace

DirSearch::DirSearch(const Bytes& pattern) : pattern_(pattern) {
    if (pattern.size() > kMaxPattern) raise(err::InvalidCall);
}

void DirSearch::next() {
    if (stepped_ && !found_) raise(err::ReadPastEnd);
    if (!stepped_) {
        matches_ = search(pattern_);
        stepped_ = true;
    }
    found_ = taken_ < matches_.size();
    if (found_) ++taken_;
}

bool DirSearch::end() const {
    if (!stepped_) raise(err::InvalidCall);
    return !found_;
}

bool entryFound(const Bytes& pattern) {
    DirSearch search(pattern);
    search.next();
    return !search.end();
}

void listSubfolders(const Bytes& root, const Bytes& listFile) {
    try {
        const Bytes top = withoutTrailingSeparator(root);
        std::vector<Bytes> lines;
        std::set<FolderId> seen;
        walk(nativePath(top), top, 1, seen, lines);
        writeLines(listFile, lines);
    } catch (const std::exception&) {
        // The walk's failures are its own: the caller reads whatever list is there.
    }
}

std::vector<Bytes> fileNames(const Bytes& folder, size_t max, bool& overflow) {
    overflow = false;
    std::vector<Bytes> names;
    try {
        const Bytes base = withoutTrailingSeparator(folder);
        for (const Entry& e : entriesOf(nativePath(base))) {
            if (e.folder) continue;
            names.push_back(base + "\\" + e.name);
            if (names.size() > max) {
                overflow = true;
                break;
            }
        }
    } catch (const std::exception&) {
        // Passed over: the names gathered so far stand.
    }
    return names;
}

}  // namespace rt
