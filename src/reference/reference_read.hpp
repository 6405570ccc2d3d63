#pragma once
// Start-up read of the reference-interval table "XR_SYSTEM\KIJUN.DA".
#include "program/quorvex.hpp"

// Row i of the table is the i-th group of four items of the file (lower male, upper male, lower
// female, upper female).
void readReferenceIntervals(Quorvex& q);

namespace reference {

// The table's file.
const rt::Bytes& referenceTableFile();

}  // namespace reference
