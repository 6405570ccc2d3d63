#pragma once
// The SUM OF ITEM groups' stage of the display refresh.
#include "rt/array.hpp"
#include "rt/num.hpp"
#include "program/quorvex.hpp"

// The working values of one display refresh that the item stage hands on to the group stage;
// every refresh starts them at 0.
struct RefreshFigures {
    float REFRESH_TOTAL = 0;                  // the total of the 32 counts
    rt::Array<float, 1, 32> PERCENT_VALUE;    // the item percentages, unrounded (0 on the empty road)
};

// The group stage: each group's sums, its field with its reference mark and, for the excluded
// group, the count-reached message; groups 1 to 3 in order. Until the group sums are built it
// only writes each group field empty where the display mode asks for the field to be written.
inline void refreshGroupSums(Quorvex& q, const RefreshFigures&) {
    const double mode = rt::val(q.groups.GROUP_DISPLAY_MODE);
    if (mode != 0 && mode != 1) return;
    for (int g = 1; g <= 3; ++g) q.counting.bound.groupFields[static_cast<size_t>(g)]->setText("");
}

// A group's count-reached test on its own: the refresh's zero-total road joins the group stage
// at group 3's test.
inline void groupTargetTest(Quorvex&, int /*group*/, const RefreshFigures&) {}
