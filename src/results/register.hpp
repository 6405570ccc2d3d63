#pragma once
// Result records: their event procedures by name (saving, the result window, search, open,
// delete and both exports).
#include "program/quorvex.hpp"

void registerResultsProcedures(Quorvex& q);
