#pragma once
// The group sums shown as percentages or counts: the operator's switch, and the percentages for
// the time of an action that stores or prints them. Each ends with the counting display
// refreshed.
#include "program/quorvex.hpp"

// CHECK45 and CHECK46 act as one switch: every click on either moves to the other mode,
// announces it, stores it and refreshes the display. A failed write is reported; the new mode
// holds until the next save, export, print or patient pick reads the stored mode back.
void CHECK45_ON(Quorvex& q);
void CHECK46_ON(Quorvex& q);

namespace counting {

// For a save, an export and the print window: the sums as percentages for the time of that
// action, the file untouched, and the display refreshed without the count sound.
void forceGroupPercentages(Quorvex& q);
// Afterwards: the operator's stored choice back (the one reader of the mode), and the display
// refreshed without the count sound.
void restoreGroupDisplayMode(Quorvex& q);

}  // namespace counting
