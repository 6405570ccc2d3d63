#pragma once
// The count sounds' switch "Sound On": SOUND_ON, kept in the 3-byte flag of "sound".
#include "program/settings_file.hpp"

namespace counting {
const settings::SettingsFile& soundSwitchFile();
}  // namespace counting

// Start-up: the stored flag (kept as it is when nothing is stored) and the box ticked for a
// value above 0.
void readSoundSwitch(Quorvex& q);

// The box's state becomes SOUND_ON and is stored at once.
void CHECK33_ON(Quorvex& q);
