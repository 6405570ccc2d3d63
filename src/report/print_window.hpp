#pragma once
// PRINTER and the print window FORM15: three ways to print the report and CANCEL. The window
// shows the group sums as percentages while it is open; closing it, by any button, brings the
// stored display mode back and leaves the unsaved-changes state as the press found it.
#include "program/quorvex.hpp"

// PRINTER (BUTTON171): the subject's sex from the sex field, the optional values' marks, then the
// print window over the disabled main window.
void BUTTON171_ON(Quorvex& q);
void FORM15_START(Quorvex& q);
// With images (PRINT_MODE 1), without images (0), without images and comment panel (2).
void BUTTON244_ON(Quorvex& q);
void BUTTON245_ON(Quorvex& q);
void BUTTON252_ON(Quorvex& q);
// CANCEL: nothing printed.
void BUTTON246_ON(Quorvex& q);
