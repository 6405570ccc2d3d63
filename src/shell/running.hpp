#pragma once
// The running main window: the function keys of the main loop, the hot spots and the pointer,
// the close request, the wave chooser, the data-folder window FORM3 and the version window FORM12.
#include "shell/quorvex.hpp"

// A rectangle of client pixels: left, top, right, bottom.
struct Box {
    float left, top, right, bottom;
};

// ---- main loop --------------------------------------------------------------------------------
// The function keys, once per pass after the queued events have run.
void pollFunctionKeys(Quorvex& q);
// F7 and the help spot: the help page through the shell, then the main window is minimised.
void openHelpPage(Quorvex& q);
// F2 and F3: the histogram on ("1") or off ("0"), kept in "HISTOG".
void histogramOn(Quorvex& q);
void histogramOff(Quorvex& q);
// Rewrites "HISTOG" from HISTOGRAM_ON; a failure is reported. Returns whether it was stored.
bool saveHistogramSwitch(Quorvex& q);

// ---- hot spots and pointer --------------------------------------------------------------------
void MAINFORM_MOUSEDOWN(Quorvex& q, rt::EventArgs& a);
void MAINFORM_MOUSEMOVE(Quorvex& q, rt::EventArgs& a);
void MAINFORM_CLICK(Quorvex& q);
// A painted spot looks pressed for waitTicks x 10 ms, then raised again.
void PRESS_LOOK(Quorvex& q, const Box& frame, int waitTicks, bool rightFirst = false);
// Creates a window from its definition into holder. A window this build does not have yet gives
// the main window back (enabled, normal pointer, focus to the key field) and returns false.
bool openWindow(Quorvex& q, rt::Form*& holder, const char* formDef);
// "NO NAME": the patient name is missing. The box belongs to `owner` (the main window when null).
void showNoNameBox(Quorvex& q, rt::Form* owner = nullptr);

// ---- close request ----------------------------------------------------------------------------
void MAINFORM_QUERYCLOSE(Quorvex& q, rt::EventArgs& a);

// ---- wave chooser -----------------------------------------------------------------------------
// Whether a path found below the media folder is offered as a wave sound.
bool isOfferedSound(const rt::Bytes& path);
// The chooser entry that a stored slot-50 text selects, given the number of the last entry.
int storedSoundEntry(const rt::Bytes& slot, int lastEntry);
void COMBO3_CHANGE(Quorvex& q);

// ---- data-folder window FORM3 -----------------------------------------------------------------
// "DISCRIPT" into DATA_FOLDER: the recorded folder prefix, "" for the current folder. A record
// that cannot be read is told in a box belonging to `owner` and leaves DATA_FOLDER as it is.
void readDataFolderRecord(Quorvex& q, rt::Form* owner = nullptr);
void FORM3_START(Quorvex& q);
void BUTTON160_ON(Quorvex& q);  // CREATE: choose a folder
void BUTTON159_ON(Quorvex& q);  // RECORD
void BUTTON158_ON(Quorvex& q);  // CANCEL
void BUTTON247_ON(Quorvex& q);  // clear
void EDIT89_SETFOCUS(Quorvex& q);

// ---- version window FORM12 --------------------------------------------------------------------
// The mail link for an inquiry: address, subject and body, percent-encoded as UTF-8.
rt::Bytes inquiryMailLink(Quorvex& q);
void FORM12_START(Quorvex& q);
void BUTTON239_ON(Quorvex& q);  // O  K
void BUTTON248_ON(Quorvex& q);  // Readme.txt
void FORM12_MOUSEMOVE(Quorvex& q, rt::EventArgs& a);
void FORM12_MOUSEDOWN(Quorvex& q, rt::EventArgs& a);

// ---- the main window's start ------------------------------------------------------------------
// The environment checks of the first start; each ends the program or shows its message itself.
void checkRuntimeLibraries(Quorvex& q);
void checkInstallLocation(Quorvex& q);
// Whether the program may run from that folder on a platform of that version value.
bool installLocationAccepted(const rt::Bytes& versionValue, const rt::Bytes& currentFolder);
void checkScreenWidth(Quorvex& q);
void FORM7_START(Quorvex& q);

// ---- facility and measurement names -----------------------------------------------------------
void BUTTON151_ON(Quorvex& q);  // the facility name
void BUTTON152_ON(Quorvex& q);  // the measurement name
// Rewrites the facility record "sisetu" whole from its eleven texts. Refuses (and reports) while
// start-up could not read the record; a failure is reported. Returns whether it was stored.
bool FACILITY_SAVE(Quorvex& q);
