#pragma once
// The key display on the items' add and subtract buttons: the arrows alone, or each arrow with
// the item's assigned key in brackets. Whether it shows is kept in "key_di".
#include "program/settings_file.hpp"

const settings::SettingsFile& keyDisplayFile();

// The stored setting into KEY_DISPLAY_FLAG ("0" when nothing is stored) and the box "Show Key".
void readKeyDisplaySetting(Quorvex& q);

void KEYDISP_ON(Quorvex& q);
void KEYDISP_OFF(Quorvex& q);
