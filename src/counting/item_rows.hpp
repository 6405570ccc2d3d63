#pragma once
// The 32 item rows of the main window at start-up: their fonts, names and key display.
#include "program/quorvex.hpp"

namespace counting {
// Binds the counting controls of the main window (CountingState::bound) by name.
void bindCountingControls(Quorvex& q);
}  // namespace counting

// Start-up step: the rows' fonts and names, the key-display setting and the arrows.
void bindItemRows(Quorvex& q);
