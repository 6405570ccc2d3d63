#pragma once
// The shell's main-window controls, and the faces and captions of the controls outside the item rows.
#include "program/quorvex.hpp"

namespace shell {
// The wave list and the two facility buttons, into their module variables (registered as the
// shell's main-window binding).
void bindShellControls(Quorvex& q, const rt::Form& main);
}  // namespace shell

// Start-up step: the fonts and captions of every control outside the item rows.
void bindOtherControls(Quorvex& q);
