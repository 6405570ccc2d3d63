#pragma once
// The patient header of the main window: name, birthday, age, sex and ID.
#include "program/quorvex.hpp"

namespace people {
// Change of a header field: every change counts; Enter tidies the field and moves the focus on
// round the ring name, birthday, age, sex, ID. `field` is 84..88 (EDIT84..EDIT88).
void headerFieldChange(Quorvex& q, int field);
}  // namespace people

// The pointer hints over the sex (TIMER2) and birthday (TIMER3) fields.
void TIMER2_TIMER(Quorvex& q);
void TIMER3_TIMER(Quorvex& q);
