#pragma once
// Counting: the key-capture field, the per-item actions and the display refresh.
#include "shell/quorvex.hpp"

// The display refresh after every count change: counts, total, percentages, marks, group sums,
// target message, sounds, histogram; ends by handing the focus back to the key-capture field.
void DAUN(Quorvex& q);
// Clears the key-capture field, gives it the focus and draws the "Keyboard on" badge.
void EDI7_FOCUSIDOU(Quorvex& q);
void registerCountingProcedures(Quorvex& q);
