#pragma once
// The key window's 64 key fields: Enter steps on through a fixed ring, and the input method stays
// closed in every field.
#include "program/quorvex.hpp"

namespace keys {

// The change of key field EDIT<field>: at the first line break, the break is taken out, the text
// trimmed and written back, and the focus moves to the field's successor. Without a line break
// the text stays as typed.
void keyFieldChange(Quorvex& q, int field);
// A key field took the focus: the key window's input method is closed.
void keyFieldFocus(Quorvex& q);

}  // namespace keys
