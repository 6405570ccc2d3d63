#pragma once
// The twelve optional values' L/H marks as the report prints them, judged afresh at each press of
// PRINTER from the value texts, the bounds and the subject's sex as they stand then.
#include "program/quorvex.hpp"

namespace report {

// The mark of optional value k's text (k 1..12, reference row 35 + k): " L", " H" or "". Every
// value that is not blank is judged, a text that is no number counting 0; a woman by the female
// pair alone, as the value field judges her.
rt::Bytes optionalValueMark(const Quorvex& q, const rt::Bytes& valueText, int k);

// Sets OPTIONAL_VALUE_MARK(1..12) from the value fields EDIT72..EDIT83 and reference rows 36..47.
void markOptionalValues(Quorvex& q);

}  // namespace report
