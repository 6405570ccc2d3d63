#pragma once
// The patient header of the main window: name, birthday, age, sex and ID.
#include "program/quorvex.hpp"

namespace people {
// Change of a patient field of the header: every change counts; Enter tidies the field and moves
// the focus on round the ring of the fields in their table's order, the last back to the first.
// `field` is the field's place in kHeaderFields (from 0).
void headerFieldChange(Quorvex& q, int field);
}  // namespace people

// The pointer hints over the sex (TIMER2) and birthday (TIMER3) fields.
void TIMER2_TIMER(Quorvex& q);
void TIMER3_TIMER(Quorvex& q);
