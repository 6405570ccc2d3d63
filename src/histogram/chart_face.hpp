#pragma once
// The chart's place on the main window: the bar count and its boxes, the empty chart in its
// sunken frame, the captions of the switch and the boxes, and the cleared chart.
#include "program/quorvex.hpp"

// Start-up steps, in their order.
void restoreBarCount(Quorvex& q);     // the bar count and its boxes
void paintChartFrame(Quorvex& q);     // the empty chart
void paintChartCaptions(Quorvex& q);  // captions around the chart

namespace histogram {
// The plot covered, its axis numbers wiped with patches of the background picture, and the unit
// label "(%)" printed again (All Clear).
void clearChart(rt::Canvas& c);
}  // namespace histogram
