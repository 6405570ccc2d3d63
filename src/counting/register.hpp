#pragma once
// Counting: its event procedures.
#include "program/quorvex.hpp"

void registerCountingProcedures(Quorvex& q);
