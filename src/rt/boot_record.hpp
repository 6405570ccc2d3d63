#pragma once
// The boots under which this installation ran its programs: the proof that a process mark of
// another boot is this workstation's own past, not a clone's or a container's present. Kept in a
// small file on the workstation's own disk, never on a data folder other workstations see.
#include <vector>

#include "rt/bytes.hpp"

namespace rt {

// How many boots the record keeps, the latest: far more restarts than a result waits through.
inline constexpr size_t kKeptBoots = 64;
// The record's file in the Windows folder of the program's world.
inline constexpr const char* kBootRecordFile = "BOOTS.DAT";

// Adds `boot` to the record in file `record` (a program name; one boot id a line) unless it is
// there already, keeping the latest kKeptBoots, and gives the boots the record held before. A
// record that cannot be read gives none and is left as it is, one that cannot be written stays as
// it was: that costs only the proof, never an error.
std::vector<Bytes> keepBoot(const Bytes& record, const Bytes& boot);

}  // namespace rt
