#include "rt/identity.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "rt/keyed_hash.hpp"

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

// The one line of a system file such as an id, without its line end; empty when there is none.
Bytes systemLine(const char* path) {
    std::string line = readSmallFile(path).value_or("");
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    return line;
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

// The process table this process is numbered in: its pid namespace.
Bytes processNamespace() {
    char link[128];
    const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    return n > 0 ? Bytes(link, static_cast<size_t>(n)) : Bytes();
}

// The installation's machine id: the same across restarts, empty where there is none. Read only
// to derive the installation id from; never kept in a mark or written anywhere.
Bytes machineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (Bytes id = systemLine(path); !id.empty()) return id;
    return {};
}

// The number that digits spell; 0 for anything else (or a number past any second of ours).
long long numberOf(const Bytes& digits) {
    long long n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9' || n > 1'000'000'000'000LL) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// When the system started, in seconds since 1970: "btime" of /proc/stat; 0 when unknown.
long long bootSecond() {
    std::istringstream stat(readSmallFile("/proc/stat").value_or(""));
    std::string key, value;
    while (stat >> key) {
        if (key == "btime" && stat >> value) return numberOf(value);
        std::getline(stat, key);
    }
    return 0;
}

// The five parts of a mark's start; parts an older mark lacks are empty.
struct StartParts {
    Bytes boot, ticks, table, machine;
    long long bootSecond = 0;
};

// A mark's start as it is written: "<boot>/<ticks>/<table>/<machine>/<boot second>".
Bytes startText(const StartParts& p) {
    return p.boot + "/" + p.ticks + "/" + p.table + "/" + p.machine + "/" +
           (p.bootSecond > 0 ? std::to_string(p.bootSecond) : Bytes());
}

StartParts partsOf(const Bytes& started) {
    std::vector<Bytes> parts;
    size_t from = 0;
    for (size_t slash; (slash = started.find('/', from)) != Bytes::npos; from = slash + 1)
        parts.push_back(started.substr(from, slash - from));
    parts.push_back(started.substr(from));
    parts.resize(5);
    return {parts[0], parts[1], parts[2], parts[3], numberOf(parts[4])};
}

// This run-time's application id: the message the installation id is the keyed hash of, so that
// the id is of no use to any other program (nor another program's id to this one). Fixed for good:
// another value would make every installation another one.
constexpr unsigned char kApplicationId[16] = {0x15, 0x14, 0xb8, 0xff, 0x5d, 0x1c, 0x49, 0x44,
                                              0x83, 0x1d, 0xc1, 0x64, 0x53, 0xd8, 0xac, 0xc5};

// Whether the installation a mark names (`theirs`: an installation id, or the machine id itself
// in a mark of the last release) is `ours` (an installation id). Unknown is never the same.
bool sameInstallation(const Bytes& theirs, const Bytes& ours) {
    if (theirs.empty() || ours.empty()) return false;
    return theirs == ours || installationId(theirs) == ours;
}

}  // namespace

void setIdentity(Identity identity) { current() = std::move(identity); }

const Identity& identity() { return current(); }

ProcessMark processMark(const Bytes& host) { return processMark(host, machineId()); }

ProcessMark processMark(const Bytes& host, const Bytes& machine) {
    ProcessMark mark{host, static_cast<long long>(::getpid()), {}};
    const std::optional<ProcessState> state = processState(mark.pid);
    mark.started = startText(
        {thisBoot(), state ? state->startTicks : Bytes(), processNamespace(), installationId(machine), bootSecond()});
    return mark;
}

Bytes installationId(const Bytes& machine) {
    if (machine.empty()) return {};
    const std::string_view application(reinterpret_cast<const char*>(kApplicationId), sizeof kApplicationId);
    return hexOf(hmacSha256(machine, application).substr(0, 16));
}

Bytes thisBoot() { return systemLine("/proc/sys/kernel/random/boot_id"); }

bool processRunning(const ProcessMark& process) {
    if (process.pid <= 0 || process.pid > 0x7fffffff) return false;
    const std::optional<ProcessState> state = processState(process.pid);
    if (!state) {
        // Not to be looked into: running unless the system says there is no such process.
        return ::kill(static_cast<pid_t>(process.pid), 0) == 0 || errno != ESRCH;
    }
    if (state->state == 'Z' || state->state == 'X') return false;  // ended, not yet collected
    const StartParts parts = partsOf(process.started);
    return parts.boot == thisBoot() && parts.ticks == state->startTicks;
}

ProcessPlace processPlace(const ProcessMark& maker, long long madeAt, const ProcessMark& self,
                          const std::vector<Bytes>& earlierBoots) {
    if (maker.host != self.host) return ProcessPlace::Elsewhere;
    const StartParts of = partsOf(maker.started), here = partsOf(self.started);
    if (of.boot == here.boot)
        return of.table.empty() || of.table == here.table ? ProcessPlace::ThisSystem : ProcessPlace::Elsewhere;
    // Another boot: a clone of this installation, or one that says nothing of its installation,
    // may run under any boot and by a clock of its own, so only a boot this installation itself
    // ran under tells its own past.
    const bool ranHere = std::find(earlierBoots.begin(), earlierBoots.end(), of.boot) != earlierBoots.end();
    return ranHere && !of.boot.empty() && sameInstallation(of.machine, here.machine) && here.bootSecond > 0 &&
                   madeAt < here.bootSecond
               ? ProcessPlace::BeforeRestart
               : ProcessPlace::Elsewhere;
}

Bytes processTableOf(const ProcessMark& mark) { return processTableOf(mark, partsOf(mark.started).boot); }

Bytes processTableOf(const ProcessMark& mark, const Bytes& boot) {
    return mark.host + "/" + boot + "/" + partsOf(mark.started).table;
}

Bytes startTicksOf(const ProcessMark& mark) { return partsOf(mark.started).ticks; }

ProcessMark processOfTable(const ProcessMark& self, long long pid, const Bytes& startTicks) {
    StartParts parts = partsOf(self.started);
    parts.ticks = startTicks;
    return {self.host, pid, startText(parts)};
}

}  // namespace rt
