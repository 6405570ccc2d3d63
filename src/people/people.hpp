#pragma once
// The patient and staff masters: their event procedures.
#include "program/quorvex.hpp"

void registerPeopleProcedures(Quorvex& q);

namespace people {
// The focus procedures of the patient and staff fields.
void registerFocusModes(Quorvex& q);
}  // namespace people
