#pragma once
// Start-up of Quorvex: one ordered list of steps, run once before the event loop. Each step runs
// as one main-program step: an error it does not handle itself ends the program with the
// run-time's report before the program-wide handler is armed, and afterwards goes to that
// handler, which skips the rest of the step.
#include <vector>

#include "shell/quorvex.hpp"

struct StartupStep {
    const char* name;
    void (*run)(Quorvex&);
};

const std::vector<StartupStep>& startupSteps();
void runStartup(Quorvex& q);

// The steps, in the order startupSteps() lists them.
void prepareMainWindow(Quorvex& q);       // bind, hold and paint the main window
void makeWorkingFolders(Quorvex& q);      // "Zornak_F" and "XR_SYSTEM"
void restoreSpareSettings(Quorvex& q);    // four settings files from their templates
void restoreGroupTemplate(Quorvex& q);    // "SUMOFITEM" from its template
void readReferenceIntervals(Quorvex& q);  // "KIJUN.DA" into the reference table
void armErrorHandler(Quorvex& q);         // the program-wide handler
void setStartupDefaults(Quorvex& q);      // version, search mode, list lengths; hold the window
void showSplash(Quorvex& q);              // FORM7
void collectSoundFiles(Quorvex& q);       // wave files below the media folder
void buildVirtualStorePaths(Quorvex& q);  // per-user copies of the default data folder
void resetChangeCounter(Quorvex& q);      // no unsaved changes yet
void fillSoundChooser(Quorvex& q);        // COMBO3
void paintTitleAndHeader(Quorvex& q);     // title, header labels, date field
void paintItemAndSumLabels(Quorvex& q);   // ITEM_01..32, group captions, "Total"
void paintCountingControls(Quorvex& q);   // keyboard panel, sound buttons, "All Clear", target box
void paintHotSpotPanels(Quorvex& q);      // the ten panels, "%" and "Co"
void readDisplayModeAndSound(Quorvex& q); // "SUMOI_HYOU" and "sound"
void paintCheckBoxCaptions(Quorvex& q);   // "Show Key", "Sound On"
void requestMainWindowFocus(Quorvex& q);
void paintBadgeAndClearBoxes(Quorvex& q); // "Keyboard on" (off look), the 32 "C" boxes
void readKeyAssignment(Quorvex& q);       // "KEYBOAD"
void readKisodata(Quorvex& q);            // "KISODATA"
void applyStoredSound(Quorvex& q);        // the stored wave choice
void readHistogramSwitch(Quorvex& q);     // "HISTOG"
void restoreBarCount(Quorvex& q);         // the bar count and its boxes
void paintChartFrame(Quorvex& q);         // the empty chart
void paintChartCaptions(Quorvex& q);      // captions around the chart
void readFacilityRecord(Quorvex& q);      // "sisetu"
void captionStaffLists(Quorvex& q);       // staff-list captions and choosers
void fillStaffLists(Quorvex& q);          // "ADD_DOC", "ADD_TEC"
void bindItemRows(Quorvex& q);            // the 32 item rows, the key display
void bindOtherControls(Quorvex& q);       // every other control the program drives
void prepareResultFiles(Quorvex& q);      // data folder, result count
void detectOsVersion(Quorvex& q);         // the platform's name and version number
void handOverToMainWindow(Quorvex& q);    // show the main window, remove the splash

// Restores a settings file from its spare template: copied byte for byte exactly when the
// template exists as a file and no file of the settings file's name exists.
void restoreFromTemplate(const rt::Bytes& templateName, const rt::Bytes& settingsName);

// The program-wide handler: 55 "BAD FILE" and go on; 54 and 1017 two boxes and the end; others
// go on silently.
void programErrorHandler(Quorvex& q, int number);

// MAINFORM_START: the main window's start event, the first event of the loop. Releases the main
// window and hands the focus to the counting field.
void MAINFORM_START(Quorvex& q);
void registerShellProcedures(Quorvex& q);
