#pragma once
// The bar chart of the item percentages on the main window.
#include "program/quorvex.hpp"

// Redraws the chart from the count fields (nothing while the chart is switched off). Draws
// nothing until the chart is built.
inline void HISTOGRAM(Quorvex&) {}
