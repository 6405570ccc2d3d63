#pragma once
// The counts of a new examination.
#include "program/quorvex.hpp"

namespace counting {

// Every item's count 0 and its count and percentage fields empty, the group sums empty, the
// total "0".
void clearCounts(Quorvex& q);

}  // namespace counting
