#pragma once
// The reference-interval window FORM14: its start, the row choice, RECORD, CANCEL and the four
// bound fields.
#include "program/quorvex.hpp"

void FORM14_START(Quorvex& q);
void BUTTON242_ON(Quorvex& q);  // CANCEL
void BUTTON243_ON(Quorvex& q);  // RECORD
void LIST5_CLICK(Quorvex& q);
void EDIT178_SETFOCUS(Quorvex& q);

namespace reference {
// The change and focus procedures of bound field `bound` (0..3: EDIT174..EDIT177).
void boundFieldChange(Quorvex& q, int bound);
void boundFieldFocus(Quorvex& q, int bound);
}  // namespace reference
