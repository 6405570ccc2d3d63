#pragma once
// Where the chart's plot lies on the main window (also called the histogram area).
#include "program/painted_spot.hpp"

namespace histogram {

inline constexpr Box kChartArea{729, 140, 985, 227};

// The plot area into the module variables that the chart draws from.
inline void placeChart(HistogramState& h) {
    h.CHART_LEFT = kChartArea.left;
    h.CHART_RIGHT = kChartArea.right;
    h.CHART_TOP = kChartArea.top;
    h.CHART_BOTTOM = kChartArea.bottom;
}

}  // namespace histogram
