#pragma once
// The facility record "sisetu" (record 1: eleven fields of 100 bytes from byte 0, kept untrimmed):
// the facility and measurement names shown on the main window, the staff lists' captions, the
// comment names, the image folder and three spare texts. Several subsystems rename its texts.
#include "program/settings_file.hpp"

const settings::SettingsFile& facilityFile();

// Rewrites the record whole from its eleven texts. Refuses (and reports) while start-up could not
// read the record; a failure is reported. Returns whether it was stored.
bool saveFacilityRecord(Quorvex& q);
