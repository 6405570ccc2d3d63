#pragma once
// Renaming through a name button: the operator is asked for the name (at most 24 bytes, blanks
// around it dropped), the button shows it whole, KISODATA_FIELD(slot) keeps it and the settings
// record is rewritten; the focus goes back to the key-capture field.
#include "program/quorvex.hpp"

namespace counting {

void renameFromButton(Quorvex& q, rt::Control& button, int slot);

}  // namespace counting
