#pragma once
// The patient and staff masters: their event procedures.
#include "program/quorvex.hpp"

void registerPeopleProcedures(Quorvex& q);
