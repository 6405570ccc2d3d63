#include "shell/startup.hpp"

const std::vector<StartupStep>& startupSteps() {
    // Later subsystems slot their start-up steps in here, at the place their order gives.
    static const std::vector<StartupStep> steps = {
        {"prepare main window", prepareMainWindow},
        {"working folders", makeWorkingFolders},
        {"spare settings files", restoreSpareSettings},
        {"group template", restoreGroupTemplate},
        {"reference intervals", readReferenceIntervals},
        {"error handler", armErrorHandler},
        {"start-up defaults", setStartupDefaults},
        {"splash window", showSplash},
        {"hand over to the main window", handOverToMainWindow},
    };
    return steps;
}

void runStartup(Quorvex& q) {
    int line = 0;
    for (const StartupStep& step : startupSteps()) {
        ++line;
        // Waiting window messages are taken between steps (input is only collected; no event
        // procedure runs before the event loop).
        q.rt.pump();
        q.rt.runStep([&] { step.run(q); }, line);
    }
}
