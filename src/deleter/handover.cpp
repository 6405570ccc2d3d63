#include "deleter/handover.hpp"

#include <charconv>
#include <string>

#include "rt/text.hpp"

namespace deleter {

rt::Bytes startText(const rt::ProcessMark& starter) {
    return rt::Bytes(kStartToken) + " " + std::to_string(starter.pid) + " " + starter.started + " " + starter.host;
}

Starter starterOf(const rt::Bytes& clipboardText) {
    const rt::Bytes text = rt::trim(clipboardText);
    const size_t tokenEnd = rt::Bytes(kStartToken).size();
    if (text.size() <= tokenEnd) return {Starter::Kind::ByHand, {}};
    // "<token> <number> <start> <workstation>": the workstation's name is the rest of the text.
    const size_t numberAt = tokenEnd + 1, startAt = text.find(' ', numberAt) + 1;
    const size_t hostAt = startAt == 0 ? rt::Bytes::npos : text.find(' ', startAt);
    if (text[tokenEnd] != ' ' || hostAt == rt::Bytes::npos || hostAt == startAt) return {};
    Starter out{Starter::Kind::Named, {text.substr(hostAt + 1), 0, text.substr(startAt, hostAt - startAt)}};
    const char* first = text.data() + numberAt;
    const char* last = text.data() + startAt - 1;
    const auto [end, error] = std::from_chars(first, last, out.mark.pid);
    if (error != std::errc() || end != last || out.mark.pid <= 0 || out.mark.host.empty()) return {};
    return out;
}

}  // namespace deleter
