#pragma once
// The key display on the items' add and subtract buttons: the arrows alone, or each arrow with
// the item's assigned key in brackets. Whether it shows is kept in "key_di" and switched by the
// box "Show Key" (CHECK43).
#include <optional>

#include "program/settings_file.hpp"

void KEYDISP_ON(Quorvex& q);
void KEYDISP_OFF(Quorvex& q);

// "Show Key" clicked: the captions follow the tick at once, the setting is stored in "key_di"
// (a failure is reported; the captions keep following the tick for this run), and the keyboard
// goes back to the key-capture field.
void CHECK43_ON(Quorvex& q);

namespace keys {

const settings::SettingsFile& keyDisplayFile();

// The one reading of the stored setting (start-up and RECORD): the trimmed field goes into
// KEY_DISPLAY_FLAG ("0" when nothing is stored) and the keys show exactly when its numeric value
// is 1. Nothing when the file could not be read (reported in the "ERROR" box of `owner`).
std::optional<bool> readKeyDisplayStored(Quorvex& q, rt::Form* owner = nullptr);
// Whether KEY_DISPLAY_FLAG, as last read or stored, says the keys show.
bool keyDisplayOn(const KeysState& k);

// Start-up: the stored setting, and the box "Show Key" ticked when it is on.
void readKeyDisplaySetting(Quorvex& q);

// A key as it shows between the brackets: a printable one-byte character as it is, none as
// none, anything else (the first byte of a full-width character, a control byte) as "?", so
// that the closing bracket always shows.
rt::Bytes keyDisplayText(const rt::Bytes& key);

// After RECORD has put new keys in force: the captions show them when the stored setting is on,
// or when they show keys now (the box ticked, its setting not stored); they are never switched
// off here.
void renewShownKeys(Quorvex& q, rt::Form* owner);

}  // namespace keys
