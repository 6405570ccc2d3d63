#pragma once
// The settings record "KISODATA": slots 1-32 item names, 33-35 group names, 36 target count,
// 37 histogram bars, 38-49 optional value names, 50 the chosen wave sound (30 bytes each, slot k
// at byte 30k). Several subsystems keep a setting in it (the names, the target count, the chart's
// bars, the wave sound), so the record is the kit's; its slots are the counting variables
// KISODATA_FIELD, which the counting display shows first of all.
#include "program/settings_file.hpp"

const settings::SettingsFile& kisodataFile();

// Start-up: the slots exactly as stored, trailing blanks included.
void readKisodata(Quorvex& q);

// Rewrites the record whole from KISODATA_FIELD(1..60). A failed write is reported in an "ERROR"
// box and leaves the copy in memory as it is; returns whether the record was stored. Refuses (and
// reports) while start-up could not read the record.
bool KISODATA_SAVE(Quorvex& q);
