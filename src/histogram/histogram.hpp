#pragma once
// The bar chart of the item percentages on the main window.
#include "program/quorvex.hpp"

// Redraws the chart from the count fields: nothing while the switch reads 0; the axis and an
// empty plot while the total is 0; otherwise the scale, one bar and label per shown item, the
// frame and the corner letter. Draws inside the plot only, and always hands the main window's
// drawing area back.
void HISTOGRAM(Quorvex& q);
