#pragma once
// Start-up of Quorvex: one ordered list of steps, run once before the event loop. Each step is
// declared by the subsystem it belongs to. Each runs as one main-program step: an error it does
// not handle itself ends the program with the run-time's report before the program-wide handler
// is armed, and afterwards goes to that handler, which skips the rest of the step.
#include <vector>

#include "program/quorvex.hpp"

struct StartupStep {
    const char* name;
    void (*run)(Quorvex&);
};

const std::vector<StartupStep>& startupSteps();
void runStartup(Quorvex& q);
