#pragma once
// The boots under which this installation ran its programs: the proof that a process mark of
// another boot is this workstation's own past, not a clone's or a container's present. Kept in a
// small file on the workstation's own disk, outside the home folder (a home may be shared over the
// network, or copied with a cloned disk) and never on a data folder other workstations see.
#include <string>
#include <vector>

#include "rt/bytes.hpp"

namespace rt {

// How many boots the record keeps, the latest: far more restarts than a result waits through.
inline constexpr size_t kKeptBoots = 64;
// The record's file in its folder.
inline constexpr const char* kBootRecordFile = "BOOTS.DAT";
// Below which folder the records lie when "<prefix>_BOOT_RECORD_ROOT" does not name another: one
// of the workstation's own disk that outlives a restart and is never a home shared over the network.
inline constexpr const char* kBootRecordRoot = "/var/tmp";

// The record file of this user below `root` (a platform path): BOOTS.DAT in the folder
// "<prefix>-boots-<user number>" (the identity's prefix in lower case, so Quorvex and Zivedo keep
// one record, and each user of the workstation one of its own), the folder made for this user
// alone (0700) when missing. Empty where there is no such folder of this user's to be had: one
// that cannot be made or looked at, a link, another user's, or one others may write to (it is
// left as it is); or where `root` is no root to keep it in: not a folder itself (a link), neither
// the superuser's nor this user's, or one others may write to without the sticky bit, as /var/tmp
// has (nothing is made in it). That costs only the proof.
Bytes bootRecordBelow(const std::string& root);

// Adds `boot` to the record in file `record` (a program name; one boot id a line) unless it is
// there already, keeping the latest kKeptBoots, and gives the boots the record held before. The
// record's folder is opened once, a link at its name not followed, checked as bootRecordBelow
// checks it, and held: the record is read and rewritten (through a new file beside it) only in
// that folder, and never through a link. A record that cannot be read (a link among them) gives
// none and is left as it is, one that cannot be written stays as it was, and a folder that fails
// the check gives none: that costs only the proof, never an error.
std::vector<Bytes> keepBoot(const Bytes& record, const Bytes& boot);

}  // namespace rt
