#pragma once
// Whom the run-time serves. The run-time knows no program of its own: each program's main gives
// it the program's name, the prefix of the environment variables that configure it and the root
// of its pictures among the resources, before anything else runs.
#include <string>
#include <vector>

#include "rt/bytes.hpp"
#include "rt/services.hpp"

namespace rt {

struct Identity {
    // The program's name: the run-time's own report box is titled "<name>.EXE".
    Bytes programName;
    // Environment variables "<prefix>_SYSTEM_ROOT" (the Windows folder of the program's world) and
    // "<prefix>_PROGRAM_DIR" (where the programs are installed).
    std::string environmentPrefix;
    // Where the Windows folder lies when <prefix>_SYSTEM_ROOT is not set, below the home folder.
    std::string defaultSystemRoot;
    // The resource folder of the program's pictures (":/name"): picture "pnel5" is
    // "<root>/pictures/pnel5". Empty: the program has no pictures.
    std::string resourceRoot;
    // The file that the Help button of the run-time's own error report opens with the desktop's
    // program for it, relative to the current folder. Empty or missing: Help only beeps.
    Bytes helpFile;

    // "<prefix>_<name>"
    std::string variable(const char* name) const { return environmentPrefix + "_" + name; }
};

// Gives the run-time its program's identity (main does, first thing).
void setIdentity(Identity identity);
// The identity given; before that, one with empty names (no variables set, no pictures).
const Identity& identity();

// This process on workstation `host`: its number, and its start, written as
// "<boot id>/<start ticks>/<process namespace>/<installation id>/<boot second>": the workstation's
// boot (a random id new at every start of the system), the clock ticks from it to the process's
// start, the process table it is numbered in, the installation (installationId of the system's
// machine id; empty where there is none) and when the system started (seconds since 1970). Marks
// of an older layout hold only the first two parts, and those of the last release the machine id
// itself in the fourth.
ProcessMark processMark(const Bytes& host);
// The same with `machineId` for the system's machine id.
ProcessMark processMark(const Bytes& host, const Bytes& machineId);
// What tells this installation apart without giving its machine id away: the machine id is
// confidential to its workstation, and marks are read on a share by other workstations. The
// HMAC-SHA256 keyed with the machine id over this run-time's fixed application id, its first 128
// bits as 32 lower-case hex digits; empty for an empty machine id.
Bytes installationId(const Bytes& machineId);
// This boot of the workstation: its random id, new at every start of the system.
Bytes thisBoot();
// Whether `process` (of this process table: ThisSystem below) is still running: its number held
// by a process that has not ended and started at the same moment of the same boot. A process that
// exists but cannot be looked into counts as running.
bool processRunning(const ProcessMark& process);

// Where the process of a mark ran, as the process `self` sees it.
enum class ProcessPlace {
    ThisSystem,     // this boot of this workstation, in this process table: its number tells it
    BeforeRestart,  // this workstation before its system last started: it has ended
    Elsewhere,      // another workstation (whatever its name), or a system of its own on this one
};
// The place of `maker`, whose work began at `madeAt` (seconds since 1970 by its calendar clock),
// as `self` sees it; `earlierBoots` are the boots under which this installation ran its programs
// before (Env::earlierBoots). One host name is one workstation only with the same boot and process
// table. A mark of another boot is of this workstation before its restart only with proof: the
// same host name, both installations known and the same, its boot one this installation ran
// under, and its work begun before this system started. A mark without the process table (older
// layout) of this host and boot counts as of this system.
ProcessPlace processPlace(const ProcessMark& maker, long long madeAt, const ProcessMark& self,
                          const std::vector<Bytes>& earlierBoots);
// What tells a process table apart: the host name, the boot and the process namespace of `mark`.
Bytes processTableOf(const ProcessMark& mark);
// The same under another boot `boot` of the same workstation and process namespace (the
// namespace of a system's own processes keeps its number across boots).
Bytes processTableOf(const ProcessMark& mark, const Bytes& boot);
// The start ticks of a mark (its second part).
Bytes startTicksOf(const ProcessMark& mark);
// The mark of process `pid`, started at `startTicks`, in the process table of `self`.
ProcessMark processOfTable(const ProcessMark& self, long long pid, const Bytes& startTicks);

}  // namespace rt
