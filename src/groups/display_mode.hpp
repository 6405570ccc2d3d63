#pragma once
// The group sums' display mode GROUP_DISPLAY_MODE ("1" percentages, "0" counts), shown by the
// boxes CHECK45 (percentages) and CHECK46 (counts) and kept in "SUMOI_HYOU". Switching it
// refreshes the counting display, so the switches are counting's ("counting/group_view.hpp").
#include "program/settings_file.hpp"

namespace groups {
const settings::SettingsFile& displayModeFile();
}  // namespace groups

// The one reader of the mode: an existence test first, so a missing file is not created; missing
// or empty is "1". The mode is written only as 1 or 0, so anything but 1 is taken as 0 (counts),
// which is what the ticked box then shows. Start-up reads it this way.
void readGroupDisplayMode(Quorvex& q);

namespace groups {
// The pair shows the mode: CHECK45 set before CHECK46.
void showGroupDisplayMode(Quorvex& q, bool percentages);
}  // namespace groups
