#include "histogram/bar_count.hpp"

#include <string>

#include "histogram/chart_geometry.hpp"
#include "histogram/histogram.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

// The boxes under the chart; their numbers do not follow the bar counts.
struct BarCountBox {
    int bars;
    rt::Control* HistogramState::*box;
};
constexpr BarCountBox kBarCountBoxes[] = {
    {8, &HistogramState::CHECK36},
    {16, &HistogramState::CHECK34},
    {24, &HistogramState::CHECK37},
    {32, &HistogramState::CHECK35},
};

// Ticks the box of `bars` bars (a bar count that has none ticks none) and clears the others.
void tickOnly(HistogramState& h, float bars) {
    for (const BarCountBox& b : kBarCountBoxes) (h.*b.box)->setCheck(bars == static_cast<float>(b.bars) ? 1 : 0);
}

}  // namespace

void restoreBarCount(Quorvex& q) {
    HistogramState& h = q.histogram;
    h.HISTOGRAM_CLASSES = rt::trim(kisodata::barCount(q.program));
    // Nothing stored (or no number): 16 bars, in memory only; the record keeps what it holds.
    if (histogram::barCount(h) == 0) h.HISTOGRAM_CLASSES = "16";
    tickOnly(h, histogram::barCount(h));
}

namespace histogram {

float barCount(const HistogramState& h) { return single(rt::val(h.HISTOGRAM_CLASSES)); }

void barCountBoxClicked(Quorvex& q, int bars) {
    HistogramState& h = q.histogram;
    // Also a click on the ticked box (which the click has just cleared) ends with it ticked.
    h.HISTOGRAM_CLASSES = std::to_string(bars);
    tickOnly(h, static_cast<float>(bars));
    kisodata::barCount(q.program) = h.HISTOGRAM_CLASSES;
    KISODATA_SAVE(q);
    HISTOGRAM(q);
    EDI7_FOCUSIDOU(q);
}

}  // namespace histogram
