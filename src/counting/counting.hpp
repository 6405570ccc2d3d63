#pragma once
// Counting: the key-capture field, the per-item actions and the display refresh.
#include "program/quorvex.hpp"
#include "rt/canvas.hpp"

// The display refresh after every count change: counts, total, percentages, marks, group sums,
// target message, sounds, histogram; ends by handing the focus back to the key-capture field.
void DAUN(Quorvex& q);
// Clears the key-capture field, gives it the focus and draws the "Keyboard on" badge.
void EDI7_FOCUSIDOU(Quorvex& q);
void registerCountingProcedures(Quorvex& q);

// Binds the counting controls of the main window (CountingState::bound) by name.
void bindCountingControls(Quorvex& q);

// The "Keyboard on" badge of the main window: on while the key-capture field counts, off after
// it lost the focus. The main window's click draws the on look too.
void drawKeyboardBadgeOn(rt::Canvas& canvas);
void drawKeyboardBadgeOff(rt::Canvas& canvas);

// After Save, Open and the clearing for a new record: once the change events that the action
// has queued have run, the unsaved-changes counter is clean (0), so that one counted key later
// makes New, Open and closing ask again.
void markCleanAfterOwnEvents(Quorvex& q);
// Start-up: no unsaved changes yet.
void resetChangeCounter(Quorvex& q);
