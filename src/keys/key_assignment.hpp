#pragma once
// The key assignment "KEYBOAD": item i's add key in the 10 bytes at 20i, its subtract key in the
// 10 bytes after; a key is the first byte of its trimmed field, whatever byte it is.
#include "program/settings_file.hpp"

// Start-up: the keys of the record, then every key joined into ASSIGNED_KEYS.
void readKeyAssignment(Quorvex& q);

namespace keys {

const settings::SettingsFile& keyAssignmentFile();

// A whole key table, entries 1..32 as in KeysState.
struct KeyTable {
    rt::Array<rt::Bytes, 0, 33> add;
    rt::Array<rt::Bytes, 0, 33> subtract;
};

// The key a typed text gives: the first byte of the text without its blanks, or none. Of a
// full-width character only its first byte remains.
rt::Bytes keyFromText(const rt::Bytes& text);

// Stores `table` in "KEYBOAD" and only then puts it in force, ASSIGNED_KEYS with it. A record
// that start-up could not read is never replaced; that refusal and a failed write are reported
// in the "ERROR" box (belonging to `owner`) and leave the keys in force as they were. Returns
// whether the table was stored.
bool recordKeyAssignment(Quorvex& q, KeyTable table, rt::Form* owner);

}  // namespace keys
