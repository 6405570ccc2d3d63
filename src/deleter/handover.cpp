/*
 * Implements the hand-over's file side: reading a deletion list, writing and reading its check of
 * path, length and sum, and parsing the starter variable. It also judges whether each listed
 * result file may still be deleted. ListJudgement's constructor looks at the list, loads the check
 * and calls now for each path. now filters through deletableFile, and standingOf compares the file
 * with its check line, or with the list's time when there is no check. Any rt::Error while judging
 * leaves the standing Changed.
 */
#include "deleter/handover.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "rt/check_sum.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/paths.hpp"
#include "rt/text.hpp"

namespace deleter {
namespace {

// A whole decimal number of `text`, at least `least`; nothing otherwise.
std::optional<long long> wholeNumber(const rt::Bytes& text, long long least) {
    long long n = 0;
    const char* last = text.data() + text.size();
    // from_chars takes no blanks or '+', and end must reach the last byte, so "12 " and "+3" give
    // nothing; "-5" parses but fails the least test.
    const auto [end, error] = std::from_chars(text.data(), last, n);
    if (text.empty() || error != std::errc() || end != last || n < least) return std::nullopt;
    return n;
}

// The check beside `listName`: nothing when no entry stands at its name (a list written without
// one); raises when one stands there but cannot be looked at or read whole as a check.
std::optional<std::vector<ListedFile>> checkBeside(const rt::Bytes& listName) {
    // A missing check is not an error; one that is present but has a line without a valid length
    // raises.
    const rt::Bytes name = listCheckOf(listName);
    if (!rt::lookAtFile(name)) return std::nullopt;
    std::vector<ListedFile> listed;
    rt::TextListReader reader(name);
    while (!reader.atEnd()) {
        ListedFile file;
        file.path = rt::trim(reader.readItem());
        const std::optional<long long> size = wholeNumber(reader.readItem(), 0);
        file.sum = reader.readItem();
        if (!size) rt::raise(rt::err::ReadPastEnd, name + ": a line that gives no length");
        file.size = *size;
        listed.push_back(std::move(file));
    }
    return listed;
}

// The file-name part of a path (rt::lastStepStart); `folder` takes what stands before it.
rt::Bytes fileNamePart(const rt::Bytes& path, rt::Bytes& folder) {
    const size_t start = rt::lastStepStart(path);
    // For "dir/DATA_A.QV" (start 4) the folder is "dir". A start of 1 keeps the root "/", and a
    // start of 0 means no folder and gives ".".
    folder = start == 0 ? rt::Bytes(".") : path.substr(0, start == 1 ? 1 : start - 1);
    return path.substr(start);
}

// The listed file at `path` by the bytes it holds.
ListedFile listedAs(const rt::Bytes& path, const rt::Bytes& bytes) {
    // The size is the count of bytes read, so it describes exactly what the sum covers.
    return {path, static_cast<long long>(bytes.size()), rt::checkSumText(bytes)};
}

bool isResultFileName(const rt::Bytes& name) {
    const rt::Bytes upper = rt::upperAscii(name);
    return upper == "DATA_A.QV" || upper == "DATA_B.QV" || upper == "DATA_C.QV";
}

}  // namespace

std::optional<rt::FileLook> deletableFile(const rt::Bytes& path, const rt::Bytes& resultFolder) {
    // Wildcard paths are refused before any folder is looked at.
    if (path.find_first_of("*?") != rt::Bytes::npos) return std::nullopt;
    rt::Bytes folder;
    if (!isResultFileName(fileNamePart(path, folder))) return std::nullopt;
    if (!rt::sameFolder(folder, resultFolder)) return std::nullopt;
    const std::optional<rt::FileLook> look = rt::lookAtFile(path);
    // A missing file and a non-regular entry both give nothing, as a name outside the result
    // folder does.
    if (!look || !look->regular) return std::nullopt;
    return look;
}

std::optional<std::vector<rt::Bytes>> readDeletionList(const rt::Bytes& listName) {
    std::vector<rt::Bytes> paths;
    // Any read error drops the whole list rather than returning part of it.
    try {
        rt::TextListReader reader(listName);
        while (!reader.atEnd()) {
            // The limit is tested before each push: a list of exactly kMaxListItems items passes,
            // and one more gives nothing.
            if (paths.size() == kMaxListItems) return std::nullopt;
            paths.push_back(rt::trim(reader.readItem()));
        }
    } catch (const rt::Error&) {
        return std::nullopt;
    }
    return paths;
}

rt::Bytes starterText(const rt::ProcessMark& starter) {
    return std::to_string(starter.pid) + " " + starter.started + " " + starter.host;
}

Starter starterOf(const std::optional<rt::Bytes>& variable) {
    if (!variable) return {Starter::Kind::ByHand, {}};
    // "<number> <start> <workstation>": the workstation's name is the rest of the text.
    const rt::Bytes& text = *variable;
    // For "412 T host": startAt is 4 and hostAt 5, giving pid 412, start "T" and host "host". With
    // no blank, npos + 1 wraps to 0, and the next test returns the default Starter, whose kind is
    // Unknown.
    const size_t startAt = text.find(' ') + 1;
    const size_t hostAt = startAt == 0 ? rt::Bytes::npos : text.find(' ', startAt);
    if (hostAt == rt::Bytes::npos || hostAt == startAt || hostAt + 1 == text.size()) return {};
    // The number must be 1 or more, so "0" leaves Unknown.
    const std::optional<long long> pid = wholeNumber(text.substr(0, startAt - 1), 1);
    if (!pid) return {};
    return {Starter::Kind::Named, {text.substr(hostAt + 1), *pid, text.substr(startAt, hostAt - startAt)}};
}

rt::Bytes listCheckOf(const rt::Bytes& listName) { return listName + ".CHK"; }

void dropList(const rt::Bytes& listName) {
    // Each of the two is tried on its own, so a failure on the list does not stop the check's
    // removal.
    for (const rt::Bytes& done : {listName, listCheckOf(listName)}) {
        try {
            if (rt::lookAtFile(done)) rt::deleteFile(done);
        } catch (const rt::Error&) {
        }
    }
}

ListedFile listedAsNow(const rt::Bytes& path) { return listedAs(path, rt::readWholeFile(path)); }

void writeListCheck(const rt::Bytes& listName, const std::vector<rt::Bytes>& paths) {
    std::vector<std::vector<rt::Bytes>> rows;
    for (const rt::Bytes& path : paths) {
        try {
            const ListedFile listed = listedAsNow(path);
            rows.push_back({listed.path, std::to_string(listed.size), listed.sum});
        } catch (const rt::Error&) {
        }
    }
    rt::writeTextList(listCheckOf(listName), rows);
}

ListJudgement::ListJudgement(const rt::Bytes& listName, const std::vector<rt::Bytes>& paths, const rt::Bytes& folder)
    : resultFolder(folder) {
    try {
        const std::optional<rt::FileLook> list = rt::lookAtFile(listName);
        // A missing or non-regular list returns with standing still Changed and files empty.
        if (!list || !list->regular) return;
        listedNs = list->modifiedNs;
        check = checkBeside(listName);
        // Every path is judged before the standing is set, so a raise part-way leaves files
        // partial and standing Changed.
        for (const rt::Bytes& path : paths) files.push_back(now(path));
        // HoldsNothing entries do not block either standing; without a check the list can only be
        // AsDated.
        if (std::ranges::find(files, FileStanding::Changed) == files.end())
            standing = check ? ListStanding::AsChecked : ListStanding::AsDated;
    } catch (const rt::Error&) {
    }
}

FileStanding ListJudgement::now(const rt::Bytes& path) const {
    const std::optional<rt::FileLook> listed = deletableFile(path, resultFolder);
    // Nothing there the operator could lose: deleted already.
    if (!listed) return FileStanding::HoldsNothing;
    return standingOf(path, *listed, [&] { return rt::readWholeFile(path); });
}

// With a check, the file must equal a check line in path, size and sum, so the path must be
// written exactly as in the check; bytes() is read only in that case. Without a check, a
// modification time equal to the list's still counts as listed.
FileStanding ListJudgement::standingOf(const rt::Bytes& path, const rt::FileLook& look,
                                       const std::function<rt::Bytes()>& bytes) const {
    // Nothing there the operator could lose: made anew empty.
    if (look.length == 0) return FileStanding::HoldsNothing;
    // Without a check, the list's own time tells what was saved after it.
    const bool asListed = check ? std::ranges::count(*check, listedAs(path, bytes())) > 0 : look.modifiedNs <= listedNs;
    return asListed ? FileStanding::AsListed : FileStanding::Changed;
}

}  // namespace deleter
