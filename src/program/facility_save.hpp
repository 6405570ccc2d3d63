#pragma once
// The facility record "sisetu" rewritten whole from its eleven texts in memory (the shell owns the
// file; the image sheet's comment names and image folder are stored in it too).
#include "program/quorvex.hpp"

// Refuses (and reports) while start-up could not read the record; a failure is reported in the
// "ERROR" box. Returns whether it was stored.
bool FACILITY_SAVE(Quorvex& q);
