#include "app/wiring/startup.hpp"

#include "counting/face.hpp"
#include "counting/item_rows.hpp"
#include "counting/sound_switch.hpp"
#include "groups/display_mode.hpp"
#include "histogram/chart_face.hpp"
#include "histogram/chart_switch.hpp"
#include "keys/key_assignment.hpp"
#include "people/staff_lists.hpp"
#include "program/kisodata_file.hpp"
#include "program/unsaved_changes.hpp"
#include "reference/reference_read.hpp"
#include "results/result_files.hpp"
#include "shell/binding.hpp"
#include "shell/error_handler.hpp"
#include "shell/facility_names.hpp"
#include "shell/main_face.hpp"
#include "shell/main_window.hpp"
#include "shell/os_version.hpp"
#include "shell/splash.hpp"
#include "shell/start_values.hpp"
#include "shell/wave_chooser.hpp"
#include "shell/working_folders.hpp"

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
        {"group display mode", readGroupDisplayMode},
        {"sound switch", readSoundSwitch},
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

void runStartup(Quorvex& q) {
    int line = 0;
    for (const StartupStep& step : startupSteps()) {
        // Waiting window messages are taken between steps (input is only collected; no event
        // procedure runs before the event loop). The first step readies the main window the
        // run-time has just shown, its background above all, before any is taken: the window's
        // first paint shows it readied instead of painting every control twice.
        if (line > 0) q.rt.pump();
        ++line;
        q.rt.runStep([&] { step.run(q); }, line);
    }
}
