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

}  // namespace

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

std::optional<std::vector<ListedFile>> readListCheck(const rt::Bytes& listName) {
    std::vector<ListedFile> listed;
    try {
        const rt::Bytes name = listCheckOf(listName);
        if (!rt::fileExists(name)) return std::nullopt;
        rt::TextListReader reader(name);
        while (!reader.atEnd()) {
            ListedFile file;
            file.path = rt::trim(reader.readItem());
            const std::optional<long long> size = wholeNumber(reader.readItem(), 0);
            file.sum = reader.readItem();
            if (!size) return std::nullopt;
            file.size = *size;
            listed.push_back(std::move(file));
        }
    } catch (const rt::Error&) {
        return std::nullopt;
    }
    return listed;
}

ListStanding standingOf(const rt::Bytes& listName, const std::vector<rt::Bytes>& paths) {
    const std::optional<std::vector<ListedFile>> check = readListCheck(listName);
    if (!check) return ListStanding::Changed;
    try {
        for (const rt::Bytes& path : paths) {
            if (!rt::fileLengthIfThere(path)) continue;  // deleted already
            if (std::find(check->begin(), check->end(), listedAsNow(path)) == check->end())
                return ListStanding::Changed;
        }
    } catch (const rt::Error&) {
        return ListStanding::Changed;
    }
    return ListStanding::AsChecked;
}

}  // namespace deleter
