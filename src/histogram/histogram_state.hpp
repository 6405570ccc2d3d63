#pragma once
// The bar chart of the item percentages.
#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct HistogramState {
    // The main window's default drawing rectangle: left, top, right, bottom.
    rt::Array<float, 0, 3> SAVED_DRAW_STATE;

    rt::Bytes HISTOGRAM_ON;       // "1" shown, "0" hidden; "" when nothing is stored
    rt::Bytes HISTOGRAM_CLASSES;  // the number of bars: "8", "16", "24" or "32"
    // False when "HISTOG" exists but start-up could not read it (its write then refuses).
    bool HISTOGRAM_SWITCH_LOADED = true;

    // The plot area on the main window (the same rectangle is called the histogram area).
    float CHART_LEFT = 0, CHART_RIGHT = 0, CHART_TOP = 0, CHART_BOTTOM = 0;

    // The switch and the bar-count boxes below the chart.
    rt::Control* CHECK42 = nullptr;  // histogram on/off
    rt::Control* CHECK34 = nullptr;  // 16 bars
    rt::Control* CHECK35 = nullptr;  // 32 bars
    rt::Control* CHECK36 = nullptr;  // 8 bars
    rt::Control* CHECK37 = nullptr;  // 24 bars
};
