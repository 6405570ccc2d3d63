#pragma once
// "KENSU": the result list's length, the first 3 bytes of its record ("50 ", "100", "200", "500").
#include "program/settings_file.hpp"

namespace results {
const settings::SettingsFile& displayCountFile();
}  // namespace results
