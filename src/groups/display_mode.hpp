#pragma once
// The group sums' display mode GROUP_DISPLAY_MODE ("1" percentages, "0" counts), shown by the
// boxes CHECK45 (percentages) and CHECK46 (counts) and kept in "SUMOI_HYOU".
#include "program/settings_file.hpp"

// The one reader of the mode: an existence test first, so a missing file is not created; missing
// or empty is "1". The mode is written only as 1 or 0, so anything but 1 is taken as 0 (counts),
// which is what the ticked box then shows. Start-up reads it this way.
void readGroupDisplayMode(Quorvex& q);

// CHECK45 and CHECK46 act as one switch: every click on either moves to the other mode,
// announces it, stores it and refreshes the display. A failed write is reported; the new mode
// holds for the run.
void CHECK45_ON(Quorvex& q);
void CHECK46_ON(Quorvex& q);

namespace groups {

const settings::SettingsFile& displayModeFile();

// For a save, an export and the print window: the sums as percentages for the time of that
// action, the file untouched, and the display refreshed without the count sound.
void forceGroupPercentages(Quorvex& q);
// Afterwards: the operator's stored choice back (the reader above), and the display refreshed
// without the count sound.
void restoreGroupDisplayMode(Quorvex& q);

}  // namespace groups
