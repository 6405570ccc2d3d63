#pragma once
// "SUMOFITEM": which items belong to which group, one 2000-byte record. Item i's flags lie at
// byte 9i (group 1), 9i + 3 (group 2) and 9i + 6 (group 3), 3 bytes each, "1" a member and
// "0" not, blank-padded; the bytes around them carry no field.
#include "program/settings_file.hpp"

namespace groups {

const settings::SettingsFile& groupMemberFile();

// Loads all 96 flags as stored. Every flag is empty first, so a missing file (created empty here),
// an empty one or one that cannot be read (reported; RECORD then refuses to rewrite it) leaves no
// item in any group. A box belongs to `owner` (the main window when null).
void readGroupMembers(Quorvex& q, rt::Form* owner = nullptr);

}  // namespace groups
