#pragma once
// Counting: the key-capture field, the per-item actions and the display refresh.
#include "rt/canvas.hpp"
#include "shell/quorvex.hpp"

// The display refresh after every count change: counts, total, percentages, marks, group sums,
// target message, sounds, histogram; ends by handing the focus back to the key-capture field.
void DAUN(Quorvex& q);
// Clears the key-capture field, gives it the focus and draws the "Keyboard on" badge.
void EDI7_FOCUSIDOU(Quorvex& q);
void registerCountingProcedures(Quorvex& q);

// The "Keyboard on" badge of the main window: on while the key-capture field counts, off after
// it lost the focus. The main window's click draws the on look too.
void drawKeyboardBadgeOn(rt::Canvas& canvas);
void drawKeyboardBadgeOff(rt::Canvas& canvas);

// Rewrites the settings record "KISODATA" whole from KISODATA_FIELD(1..60). A failed write is
// reported in an "ERROR" box and leaves the copy in memory as it is; returns whether the record
// was stored. Refuses (and reports) while start-up could not read the record.
bool KISODATA_SAVE(Quorvex& q);

// The counting hot spots of the main window's mouse press, in their order: the target box, the
// sound test's play and stop buttons, All Clear and the 32 clear boxes. Returns true when one of
// them took the press (the press procedure then goes to its common end).
bool countingHotSpots(Quorvex& q, float x, float y);

// After Save, Open and the clearing for a new record: once the change events that the action
// has queued have run, the unsaved-changes counter is clean (0), so that one counted key later
// makes New, Open and closing ask again.
void markCleanAfterOwnEvents(Quorvex& q);

// The counting controls of the current main window, bound by name on first use.
CountingState::Bound& countingControls(Quorvex& q);
