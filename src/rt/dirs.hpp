#pragma once
// Folder listings: the presence search for one name, the walk of a folder tree into a line file,
// and the files of one folder. Entries come in name order (byte order of their cp932 names).
#include <cstddef>
#include <string>
#include <vector>

#include "rt/bytes.hpp"

namespace rt {

// A directory search for a pattern ("XR_SYSTEM\KIJUN.DA", or with '*' and '?' in its last part,
// matched without regard to letter case). It looks at names only: files and folders alike count.
class DirSearch {
public:
    // Keeps the pattern; touches no disk. Longer than 260 bytes -> 5.
    explicit DirSearch(const Bytes& pattern);
    // One step: the first starts the search and takes the first match, each later one the next.
    // A search the platform refuses finds nothing. A step after a step that found nothing -> 54.
    void next();
    // True when the last step found nothing. Before the first step -> 5.
    bool end() const;

private:
    Bytes pattern_;
    std::vector<std::string> matches_;
    size_t taken_ = 0;
    bool stepped_ = false;
    bool found_ = false;
};

// One step of a search for `pattern`: true when an entry of that name exists (a folder too).
bool entryFound(const Bytes& pattern);

// Rewrites `listFile` as a line file (see writeLines): the root folder less one trailing '\' first,
// even when it does not exist, then every folder below it, each before its own sub-folders, the
// sub-folders of a folder in name order; full names, no trailing '\'. A folder that cannot be
// searched is listed without sub-folders. Every failure is passed over (the list may then be
// left as it was); at most 127 levels are followed.
void listSubfolders(const Bytes& root, const Bytes& listFile);

// Full names ("folder\name") of the entries of `folder` that are not folders, in name order. A
// folder that cannot be searched gives none. More than `max` -> overflow is set and the first
// max + 1 names come back (the caller takes none of them). Failures are passed over.
std::vector<Bytes> fileNames(const Bytes& folder, size_t max, bool& overflow);

}  // namespace rt
