#pragma once
// The chart's place on the main window: the bar count and its boxes, the empty chart in its
// sunken frame, the captions of the switch and the boxes, and the cleared chart.
#include "histogram/bar_count.hpp"
#include "program/quorvex.hpp"

// Start-up steps, in their order (restoreBarCount, the bar count and its boxes, comes first:
// histogram/bar_count.hpp).
void paintChartFrame(Quorvex& q);     // the empty chart
void paintChartCaptions(Quorvex& q);  // captions around the chart

namespace histogram {
// The three spots of the axis numbers left of the plot, covered with the background picture.
void patchAxis(rt::Canvas& c);
// The unit label "(%)" left of the plot's top in size 12: a colour-7 shadow, then its face in
// colour 0 at the given intensity; the text colour is left at 0, full.
void printUnit(rt::Canvas& c, int intensity);
// The plot covered, its axis numbers wiped with patches of the background picture, and the unit
// label "(%)" printed again (All Clear).
void clearChart(rt::Canvas& c);
}  // namespace histogram
