#pragma once
// Clearing the main window for a new examination.
#include "program/quorvex.hpp"

// Today's date, no staff chosen, empty header, values, counts, percentages and group sums, the
// total "0", the chart area blanked, no image-sheet texts, pictures or comments; the subject's
// sex unset; the focus back on the key-capture field.
void SYOKIKA(Quorvex& q);
