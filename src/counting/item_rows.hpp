#pragma once
// The 32 item rows of the main window at start-up: their fonts, names and key display.
#include "program/quorvex.hpp"

namespace counting {
// Binds counting's main-window controls by name: the item rows, group fields, total and key
// field (CountingState::bound), the sound box and the optional values' name buttons (registered as
// counting's main-window binding).
void bindCountingControls(Quorvex& q, const rt::Form& main);
}  // namespace counting

// Start-up step: the rows' fonts and names, the key-display setting and the arrows.
void bindItemRows(Quorvex& q);
