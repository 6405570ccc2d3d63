#pragma once
// Record 1 of a settings file rewritten whole while the program runs.
#include "shell/quorvex.hpp"

// Replaces record 1 (as many bytes as `record` holds) and keeps whatever follows it; the file is
// rewritten through a temporary one, so a failure leaves it as it was and raises its error.
void replaceFirstRecord(const rt::Bytes& name, const rt::Bytes& record);

// The same, with a failure reported in the "ERROR" box naming the file. Returns whether the
// record was stored.
bool rewriteSettingsRecord(Quorvex& q, const rt::Bytes& name, const rt::Bytes& record);
