#pragma once
// The wave sounds offered for counting: the files below the media folder, the chooser COMBO3,
// the stored choice, and the operator's pick.
#include "program/quorvex.hpp"

// Start-up steps.
void collectSoundFiles(Quorvex& q);  // wave files below the media folder
void fillSoundChooser(Quorvex& q);   // COMBO3
void applyStoredSound(Quorvex& q);   // the stored wave choice

namespace shell {
// Whether a path found below the media folder is offered as a wave sound.
bool isOfferedSound(const rt::Bytes& path);
// The chooser entry that a stored slot-50 text selects, given the number of the last entry.
int storedSoundEntry(const rt::Bytes& slot, int lastEntry);
}  // namespace shell

void COMBO3_CHANGE(Quorvex& q);
