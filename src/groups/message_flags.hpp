#pragma once
// The count-message flags "SOI_COU_1".."SOI_COU_3", one 256-byte record each, the flag in bytes
// 0-19: the group's own number when the count-reached message is to leave that group's members
// out of the total, "0" when not. At most one group carries it; the lowest flagged group wins.
#include "program/settings_file.hpp"

namespace groups {

const settings::SettingsFile& countMessageFlagFile(int group);

// Reads group n's flag into COUNT_MESSAGE_FLAG(n): "0" when the file is missing (a folder of
// that name counts as missing; nothing is created) or empty, else bytes 0-19 trimmed. A file
// that cannot be read is reported and leaves "0". A box belongs to `owner` (the main window
// when null).
void readCountMessageFlag(Quorvex& q, int group, rt::Form* owner = nullptr);

// Stores `flag` as group n's flag, followed by the 20 ms pause. A failure is reported and the
// flag in memory keeps what the file holds. Returns whether it was stored.
bool writeCountMessageFlag(Quorvex& q, int group, const rt::Bytes& flag, rt::Form* owner = nullptr);

// The first group (1, 2, 3) whose flag's numeric value is above 0, or 0 for none.
int firstFlaggedGroup(const Quorvex& q);

// The excluded group's name button bold, the other two not (in the order BUTTON129, BUTTON131,
// BUTTON132); none bold while TARGET_EXCLUDED_GROUP names no group. Start-up and every close of
// the editor show it this way.
void showExcludedGroup(Quorvex& q);

}  // namespace groups
