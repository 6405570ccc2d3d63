#pragma once
// The function keys F1 to F7, polled once per pass of the main loop after the queued events.
#include "program/quorvex.hpp"

namespace shell {
void pollFunctionKeys(Quorvex& q);
// F7 and the help spot: the help page through the shell, then the main window is minimised.
void openHelpPage(Quorvex& q);
}  // namespace shell
