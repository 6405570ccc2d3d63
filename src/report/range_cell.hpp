#pragma once
// The reference-range cell of a report row: the row's bounds at x 2520, one 8 pt line when the
// male and female bounds agree in value, else a 6 pt line for each sex.
#include "reference/reference_state.hpp"
#include "rt/printer.hpp"

namespace report {

// Where the lines of a range cell stand relative to the row's y, and whether " ～ " is dropped
// from a pair whose lower bound is blank and upper bound set.
struct RangeLayout {
    float oneLine, maleLine, femaleLine;
    bool dropJoinerWithoutLower;
};
inline constexpr RangeLayout kItemRange{16, -44, 100, true};      // the item table
inline constexpr RangeLayout kOptionalRange{16, -12, 68, false};  // the optional values' table

// Prints the cell of reference row `row` for a row at y, in the colour in force. Nothing when
// all four bounds are blank.
void drawRangeCell(rt::Page& page, const ReferenceState& ref, int row, float y, const RangeLayout& layout);

}  // namespace report
