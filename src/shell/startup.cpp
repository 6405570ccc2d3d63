/*
 * Start-up runs from a single static table of named steps, which runStartup walks in the order
 * listed, once, before the event loop. The table is built on the first call and returned by
 * reference, so every caller sees the same steps in the same order. Before each step, waiting
 * window messages are pumped. Each step then runs on the shared program state inside the
 * run-time's step wrapper, together with its place in the table.
 */
#include "shell/startup.hpp"

// Position decides error treatment: the five steps above "error handler" run before the
// program-wide handler is armed, so an error they leave unhandled ends the program, while every
// later step's errors go to that handler.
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
        {"sound files", collectSoundFiles},
        {"per-user data folders", buildVirtualStorePaths},
        {"unsaved changes", resetChangeCounter},
        {"sound chooser", fillSoundChooser},
        {"title and header labels", paintTitleAndHeader},
        {"item and sum labels", paintItemAndSumLabels},
        {"counting controls", paintCountingControls},
        {"hot-spot panels", paintHotSpotPanels},
        {"display mode and sound flag", readDisplayModeAndSound},
        {"check-box captions", paintCheckBoxCaptions},
        {"main window focus", requestMainWindowFocus},
        {"badge and item-clear boxes", paintBadgeAndClearBoxes},
        {"key assignment", readKeyAssignment},
        {"KISODATA", readKisodata},
        {"wave choice", applyStoredSound},
        {"histogram switch", readHistogramSwitch},
        {"histogram bar count", restoreBarCount},
        {"chart frame", paintChartFrame},
        {"chart captions", paintChartCaptions},
        {"facility record", readFacilityRecord},
        {"staff-list captions", captionStaffLists},
        {"staff lists", fillStaffLists},
        {"item rows", bindItemRows},
        {"other controls", bindOtherControls},
        {"data folder and result files", prepareResultFiles},
        {"platform version", detectOsVersion},
        {"hand over to the main window", handOverToMainWindow},
    };
    return steps;
}

// line is the 1-based place of the step in the table: "armErrorHandler" runs as 6,
// "setStartupDefaults" as 7 and the hand-over to the main window as 35.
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
