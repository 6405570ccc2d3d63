#include "rt/identity.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace rt {
namespace {

Identity& current() {
    static Identity identity;
    return identity;
}

std::optional<std::string> readSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// This boot of the workstation: its random id, new at every start of the system.
Bytes bootId() {
    std::string id = readSmallFile("/proc/sys/kernel/random/boot_id").value_or("");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

// What the system says of process `pid`: its state letter and its start in clock ticks since the
// boot. Nothing when it cannot be read (no such process, or not ours to look into).
struct ProcessState {
    char state = '?';
    Bytes startTicks;
};

std::optional<ProcessState> processState(long long pid) {
    const std::optional<std::string> stat = readSmallFile("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return std::nullopt;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses, so the fields are
    // counted from the last ')'. The start is the 22nd field, the 20th after the name.
    const size_t nameEnd = stat->rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat->substr(nameEnd + 1));
    ProcessState out;
    std::string field;
    for (int k = 1; k <= 20 && fields >> field; ++k) {
        if (k == 1) out.state = field.empty() ? '?' : field[0];
        if (k == 20) out.startTicks = field;
    }
    if (out.startTicks.empty()) return std::nullopt;
    return out;
}

}  // namespace

void setIdentity(Identity identity) { current() = std::move(identity); }

const Identity& identity() { return current(); }

ProcessMark processMark(const Bytes& host) {
    ProcessMark mark{host, static_cast<long long>(::getpid()), {}};
    const std::optional<ProcessState> state = processState(mark.pid);
    mark.started = bootId() + "/" + (state ? state->startTicks : Bytes());
    return mark;
}

bool processRunning(const ProcessMark& process) {
    if (process.pid <= 0 || process.pid > 0x7fffffff) return false;
    const std::optional<ProcessState> state = processState(process.pid);
    if (!state) {
        // Not to be looked into: running unless the system says there is no such process.
        return ::kill(static_cast<pid_t>(process.pid), 0) == 0 || errno != ESRCH;
    }
    if (state->state == 'Z' || state->state == 'X') return false;  // ended, not yet collected
    return bootId() + "/" + state->startTicks == process.started;
}

}  // namespace rt
