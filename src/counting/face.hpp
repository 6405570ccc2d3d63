#pragma once
// The fixed face of the counting controls on the main window, painted at start-up.
#include "program/quorvex.hpp"

// The keyboard panel, the sound test's caption and buttons, "All Clear", the target box.
void paintCountingControls(Quorvex& q);
// "Show Key", "Sound On".
void paintCheckBoxCaptions(Quorvex& q);
// The "Keyboard on" badge (off look), the 32 item-clear boxes.
void paintBadgeAndClearBoxes(Quorvex& q);
