#pragma once
// The print-blank option: "print items that were not counted blank", the box CHECK44 of the print
// window and the settings file "PRI_0" that keeps it.
#include "program/settings_file.hpp"

// Click on CHECK44: the flag follows the box and "PRI_0" is rewritten (a failed write is
// reported; the report then follows the box all the same).
void CHECK44_ON(Quorvex& q);

namespace report {

// "PRI_0": one record of 256 bytes, the flag in its first 3 bytes.
const settings::SettingsFile& printOptionFile();

// The print window's opening: the flag from "PRI_0" ("0" when the file is missing or empty; a
// missing file is left behind empty, an existing one is only read).
void readPrintOption(Quorvex& q);

// Whether uncounted items print blank. The one reading of the flag, for the box and the report
// alike: on when its number is above 0.
bool printUncountedBlank(const Quorvex& q);

}  // namespace report
