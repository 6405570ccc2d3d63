#include "deleter/handover.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "rt/check_sum.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/text.hpp"

namespace deleter {
namespace {

// A whole decimal number of `text`, at least `least`; nothing otherwise.
std::optional<long long> wholeNumber(const rt::Bytes& text, long long least) {
    long long n = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, n);
    if (text.empty() || error != std::errc() || end != last || n < least) return std::nullopt;
    return n;
}

// The check beside `listName`: nothing when no entry stands at its name (a list written without
// one); raises when one stands there but cannot be read whole as a check.
std::optional<std::vector<ListedFile>> checkBeside(const rt::Bytes& listName) {
    const rt::Bytes name = listCheckOf(listName);
    if (rt::entryKindHere(name) == rt::EntryKind::None) return std::nullopt;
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

// When the file at `path` (a listed one, or the list) was last written; nothing when no file is
// there: none (already deleted), a folder or another entry that is no file, or a pattern, which
// names none. Any other failure to look at it raises, a link into a share not mounted among them.
std::optional<long long> writtenAt(const rt::Bytes& path) {
    std::optional<rt::FileLook> look;
    try {
        look = rt::lookAtFile(path);
    } catch (const rt::Error& e) {
        if (e.number == rt::err::BadFileName) return std::nullopt;
        throw;
    }
    if (!look || !look->regular) return std::nullopt;
    return look->modifiedNs;
}

}  // namespace

std::optional<std::vector<rt::Bytes>> readDeletionList(const rt::Bytes& listName) {
    std::vector<rt::Bytes> paths;
    try {
        rt::TextListReader reader(listName);
        while (!reader.atEnd()) {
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
    const size_t startAt = text.find(' ') + 1;
    const size_t hostAt = startAt == 0 ? rt::Bytes::npos : text.find(' ', startAt);
    if (hostAt == rt::Bytes::npos || hostAt == startAt || hostAt + 1 == text.size()) return {};
    const std::optional<long long> pid = wholeNumber(text.substr(0, startAt - 1), 1);
    if (!pid) return {};
    return {Starter::Kind::Named, {text.substr(hostAt + 1), *pid, text.substr(startAt, hostAt - startAt)}};
}

rt::Bytes listCheckOf(const rt::Bytes& listName) { return listName + ".CHK"; }

ListedFile listedAsNow(const rt::Bytes& path) {
    const rt::Bytes bytes = rt::readWholeFile(path);
    return {path, static_cast<long long>(bytes.size()), rt::checkSumText(bytes)};
}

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

ListStanding standingOf(const rt::Bytes& listName, const std::vector<rt::Bytes>& paths) {
    try {
        const std::optional<std::vector<ListedFile>> check = checkBeside(listName);
        // Without a check, the list's own time tells what was saved after it.
        const std::optional<long long> written = check ? std::nullopt : writtenAt(listName);
        if (!check && !written) return ListStanding::Changed;
        for (const rt::Bytes& path : paths) {
            const std::optional<long long> modified = writtenAt(path);
            if (!modified) continue;
            const bool asListed = check ? std::find(check->begin(), check->end(), listedAsNow(path)) != check->end()
                                        : *modified <= *written;
            if (!asListed) return ListStanding::Changed;
        }
        return check ? ListStanding::AsChecked : ListStanding::AsDated;
    } catch (const rt::Error&) {
        return ListStanding::Changed;
    }
}

}  // namespace deleter
