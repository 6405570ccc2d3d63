#pragma once
// The focus procedures of the patient and staff fields (the input-method mode each field asks for).
#include "program/quorvex.hpp"

namespace people {
void registerFocusModes(Quorvex& q);
}  // namespace people
