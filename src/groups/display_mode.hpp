#pragma once
// The group sums' display mode GROUP_DISPLAY_MODE ("1" percentages, "0" counts), shown by the
// boxes CHECK45 (percentages) and CHECK46 (counts) and kept in "SUMOI_HYOU".
#include "program/settings_file.hpp"

const settings::SettingsFile& displayModeFile();

// Start-up: an existence test first, so a missing file is not created. The mode is written only
// as 1 or 0, so anything but 1 is taken as 0 (counts), which is what the ticked box then shows.
void readGroupDisplayMode(Quorvex& q);
