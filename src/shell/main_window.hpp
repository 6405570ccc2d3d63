#pragma once
// The main window from its binding at the start of start-up to its release by its start event.
#include "program/quorvex.hpp"

// Start-up steps: bind, hold and paint the main window; ask for its focus; show it and remove the
// splash at the end.
void prepareMainWindow(Quorvex& q);
void requestMainWindowFocus(Quorvex& q);
void handOverToMainWindow(Quorvex& q);

// The main window's start event, the first event of the loop: the start checks, then the window
// is released with the focus on the counting field.
void MAINFORM_START(Quorvex& q);
