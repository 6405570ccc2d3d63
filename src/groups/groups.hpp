#pragma once
// The SUM OF ITEM groups' figures in the display refresh (its group stage is counting's).
#include <optional>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "program/quorvex.hpp"

// The working values of one display refresh that the item stage hands on to the group stage;
// every refresh starts them at 0.
struct RefreshFigures {
    float REFRESH_TOTAL = 0;                // the total of the 32 counts
    rt::Array<float, 1, 32> PERCENT_VALUE;  // the item percentages, unrounded (0 on the empty road)
};

namespace groups {

// One group's figures in one refresh.
struct GroupSum {
    float count = 0;        // the members' counts
    float percent = 0;      // the members' percentages, summed in single precision in item order
    rt::Bytes percentText;  // "###.#", empty when it reads 0
    const char* mark = "";  // " L", " H" or "", judged on the one-decimal percentage
};

// Group g's sums over the items whose flag's numeric value is above 0, and its mark against
// reference row 32 + g.
GroupSum groupSum(const Quorvex& q, int group, const RefreshFigures& f);

// The group field's text in display mode `mode` (by its numeric value): 1 the percentage, 0 the
// count, each trimmed and followed by the mark; any other mode leaves the field as it is.
std::optional<rt::Bytes> groupFieldText(const GroupSum& sum, double mode);

}  // namespace groups
