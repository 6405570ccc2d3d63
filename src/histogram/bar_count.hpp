#pragma once
// The number of bars (8, 16, 24 or 32) and its four boxes under the chart, one exclusive group
// kept in slot 37 of "KISODATA".
#include "program/quorvex.hpp"

// Start-up: the bar count and its box; nothing stored (or no number): "16", in memory only.
void restoreBarCount(Quorvex& q);

namespace histogram {

// The one reading of the bar count, for the chart (scale, bars, labels, stops) and the boxes.
float barCount(const HistogramState& h);

// CHECK34_ON, CHECK35_ON, CHECK36_ON, CHECK37_ON: the clicked box (for `bars` bars) becomes the
// only ticked one, the choice is stored, the chart redrawn and the focus handed back.
void barCountBoxClicked(Quorvex& q, int bars);

}  // namespace histogram
