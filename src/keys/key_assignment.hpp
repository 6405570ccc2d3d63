#pragma once
// The key assignment "KEYBOAD": item i's add key in the 10 bytes at 20i, its subtract key in the
// 10 bytes after; a key is the first byte of its trimmed field, whatever byte it is.
#include "program/settings_file.hpp"

const settings::SettingsFile& keyAssignmentFile();

// Start-up: the keys of the record, then every key joined into ASSIGNED_KEYS.
void readKeyAssignment(Quorvex& q);
