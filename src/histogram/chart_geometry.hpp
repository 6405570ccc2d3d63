#pragma once
// The chart's arithmetic: the single-precision working values, the scale top, each item's bar
// and label, and the colours. Every working value is stored in single precision and every
// expression is evaluated in double and narrowed only when stored: a single-precision
// intermediate moves bars by a pixel.
#include <array>
#include <optional>

#include "reference/interval_mark.hpp"

namespace histogram {

inline constexpr int kChartItems = 32;

// The percentages of items 1..32 (index 0 unused).
using Percents = std::array<float, kChartItems + 1>;

// A double stored as a single-precision working value; beyond the single range it becomes an
// infinity (never an undefined conversion).
float single(double v);

// The numeric value of a count field as the chart stores it: a value beyond single precision
// (a long digit run typed without Enter) counts 0.
float countValue(const rt::Bytes& text);

// The top of the scale: the smallest of 20, 40, 60, 80 strictly above the largest percentage of
// the shown bars (item 1 always, never past item 32), else 100.
float scaleTop(const Percents& p, float bars);

// The last item drawn: 8, 16 or 24 for those bar counts, 32 for every other.
int lastItem(float bars);

// A box by its two corners, as handed to the canvas.
struct Corners {
    double x1, y1, x2, y2;
};
// Item k's bar by the chart's formulas (not yet kept inside the plot).
Corners barCorners(int k, float bars, float percent, float top);
// The bar kept inside the plot: nothing when a corner is not finite or the bar misses the plot;
// otherwise coordinates beyond the plot are brought to one pixel outside it, which draws the same
// pixels inside the plot while the drawing area is the plot.
std::optional<Corners> insidePlot(const Corners& c);

// Edge and fill colour of item k's bar, by its block of eight items.
struct BarColours {
    int edge, fill;
};
BarColours barColours(int k);

// Where item k's label goes and in what size: only for 8, 16, 24 or 32 bars.
struct LabelPlace {
    double x, y;
    float size;
};
std::optional<LabelPlace> labelPlace(int k, float bars, float percent, float top);
// Whether a label at this place can show inside the plot (labels grow right and down, never
// longer than a name): a place that is not finite, or lies right of or below the plot or far
// left of or above it, draws nothing.
bool labelMayShow(const LabelPlace& place);

// The label colour: 13 below the item's reference interval, 5 above it, 15 otherwise, judged on
// the unrounded percentage by the one reference rule.
int labelColour(float percent, const reference::Bounds& bounds, int sex);

}  // namespace histogram
