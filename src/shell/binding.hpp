#pragma once
// The main window's controls, bound by name once when start-up takes the window, then given their
// faces and captions.
#include "program/quorvex.hpp"

namespace shell {
// Every control the program drives, into its module variable (one spelling of each name).
void bindMainWindowControls(Quorvex& q);
}  // namespace shell

// Start-up step: the fonts and captions of every control outside the item rows.
void bindOtherControls(Quorvex& q);
