#pragma once
// Whom the run-time serves. The run-time knows no program of its own: each program's main gives
// it the program's name, the prefix of the environment variables that configure it and the root
// of its pictures among the resources, before anything else runs.
#include <string>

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

// This process on workstation `host`: its number, and its start as the workstation's boot and the
// clock ticks since it.
ProcessMark processMark(const Bytes& host);
// Whether `process` (of this workstation) is still running: its number held by a process that has
// not ended and started at the same moment of the same boot. A process that exists but cannot be
// looked into counts as running.
bool processRunning(const ProcessMark& process);

}  // namespace rt
