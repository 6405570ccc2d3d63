#pragma once
// The display refresh after every count change.
#include "program/quorvex.hpp"

// Counts, total, percentages, marks, group sums, target message, sounds, histogram; ends by
// handing the focus back to the key-capture field.
void DAUN(Quorvex& q);
