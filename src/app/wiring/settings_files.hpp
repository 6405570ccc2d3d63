#pragma once
// Every settings file of Quorvex, each through the descriptor its owner defines. The kit says
// what a settings file is; the list lives here, where the program is put together and every
// subsystem is known, so the kit never includes a subsystem. A new settings file is one more
// line here.
#include <vector>

#include "program/settings_file.hpp"

const std::vector<const settings::SettingsFile*>& settingsFiles();
