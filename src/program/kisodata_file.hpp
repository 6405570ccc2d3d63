#pragma once
// The settings record "KISODATA": the names of the items, the SUM OF ITEM groups and the optional
// values, the target count, the chart's bar count and the chosen wave sound, 30 bytes a slot.
// Several subsystems keep a setting in it, so the record is the kit's: its slots are the kit's
// KISODATA_FIELD, and only this header knows which slot holds what. Everyone else reaches a slot
// through its accessor below.
#include "program/settings_file.hpp"

namespace kisodata {

namespace slot {
// Slot k lies at byte 30k of the record; slots 51..60 are spare and kept as stored.
inline constexpr int kCount = 60, kWidth = 30;
inline constexpr int item(int i) { return i; }                // items 1..32
inline constexpr int group(int g) { return 32 + g; }          // groups 1..3
inline constexpr int kTargetCount = 36;                       // the count-reached target
inline constexpr int kBarCount = 37;                          // the chart's number of bars
inline constexpr int optionalValue(int k) { return 37 + k; }  // optional values 1..12
inline constexpr int kWaveSound = 50;                         // the chosen wave sound's entry
// Reference row 1..47 (items, groups, optional values): slots 36 and 37 lie between.
inline constexpr int row(int r) { return r <= 35 ? r : r + 2; }
}  // namespace slot

// The names as stored (trailing blanks kept); callers trim what they show.
inline rt::Bytes& itemName(ProgramState& p, int item) { return p.KISODATA_FIELD(slot::item(item)); }
inline const rt::Bytes& itemName(const ProgramState& p, int item) { return p.KISODATA_FIELD(slot::item(item)); }
inline rt::Bytes& groupName(ProgramState& p, int g) { return p.KISODATA_FIELD(slot::group(g)); }
inline const rt::Bytes& groupName(const ProgramState& p, int g) { return p.KISODATA_FIELD(slot::group(g)); }
inline rt::Bytes& optionalValueName(ProgramState& p, int k) { return p.KISODATA_FIELD(slot::optionalValue(k)); }
inline const rt::Bytes& optionalValueName(const ProgramState& p, int k) {
    return p.KISODATA_FIELD(slot::optionalValue(k));
}

// The name of reference row `row` (1..47): the items, then the groups (33..35), then the optional
// values (36..47). The reference table and the report number their rows so.
inline rt::Bytes& rowName(ProgramState& p, int row) { return p.KISODATA_FIELD(slot::row(row)); }
inline const rt::Bytes& rowName(const ProgramState& p, int row) { return p.KISODATA_FIELD(slot::row(row)); }

// The target count as typed (digits, or blank for the default).
inline rt::Bytes& targetCount(ProgramState& p) { return p.KISODATA_FIELD(slot::kTargetCount); }
inline const rt::Bytes& targetCount(const ProgramState& p) { return p.KISODATA_FIELD(slot::kTargetCount); }
// The chart's bar count ("16", "32", or blank for the default).
inline rt::Bytes& barCount(ProgramState& p) { return p.KISODATA_FIELD(slot::kBarCount); }
inline const rt::Bytes& barCount(const ProgramState& p) { return p.KISODATA_FIELD(slot::kBarCount); }
// The chosen wave sound: its entry in the chooser's list.
inline rt::Bytes& waveSound(ProgramState& p) { return p.KISODATA_FIELD(slot::kWaveSound); }
inline const rt::Bytes& waveSound(const ProgramState& p) { return p.KISODATA_FIELD(slot::kWaveSound); }

}  // namespace kisodata

const settings::SettingsFile& kisodataFile();

// Start-up: the slots exactly as stored, trailing blanks included.
void readKisodata(Quorvex& q);

// Rewrites the record whole from KISODATA_FIELD(1..60). A failed write is reported in an "ERROR"
// box and leaves the copy in memory as it is; returns whether the record was stored. Refuses (and
// reports) while start-up could not read the record.
bool KISODATA_SAVE(Quorvex& q);
