#pragma once
// The 32 item rows of the main window at start-up: their fonts, names and key display.
#include "program/quorvex.hpp"

// Start-up step: the rows' fonts and names, the key-display setting and the arrows.
void bindItemRows(Quorvex& q);
