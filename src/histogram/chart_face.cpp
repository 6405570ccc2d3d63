#include "histogram/chart_face.hpp"

#include "histogram/chart_area.hpp"
#include "program/drawing.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

// The unit label left of the plot's top.
void unitLabel(rt::Canvas& c) { draw::shadowed(c, histogram::kChartArea.left - 38, histogram::kChartArea.top - 3, "(%)", 0); }

}  // namespace

void restoreBarCount(Quorvex& q) {
    HistogramState& h = q.histogram;
    h.HISTOGRAM_CLASSES = rt::trim(q.counting.KISODATA_FIELD(37));
    const double bars = rt::val(h.HISTOGRAM_CLASSES);
    // The boxes' numbers do not follow the bar counts; a value that is none of these ticks none.
    const struct {
        double bars;
        rt::Control* box;
    } kBoxes[] = {{8, h.CHECK36}, {16, h.CHECK34}, {24, h.CHECK37}, {32, h.CHECK35}};
    for (const auto& b : kBoxes)
        if (bars == b.bars) b.box->setCheck(1);
    // Nothing stored (or no number): 16 bars, in memory only; the record keeps what it holds.
    if (bars == 0) {
        h.CHECK34->setCheck(1);
        h.HISTOGRAM_CLASSES = "16";
    }
}

void paintChartFrame(Quorvex& q) {
    HistogramState& h = q.histogram;
    histogram::placeChart(h);
    rt::Canvas& c = q.shell.MAINFORM->canvas();
    // Two rings, one and two pixels outside the plot area: grey, then white bottom and right.
    for (float d = 1; d <= 2; ++d) {
        const float l = h.CHART_LEFT - d, t = h.CHART_TOP - d, r = h.CHART_RIGHT + d, b = h.CHART_BOTTOM + d;
        c.box(l, t, r, b, 1);
        c.line(l, b, r, b, 15);
        c.line(r, t, r, b, 15);
    }
    c.filledBox(h.CHART_LEFT, h.CHART_TOP, h.CHART_RIGHT, h.CHART_BOTTOM, 0, 0);
}

void paintChartCaptions(Quorvex& q) {
    rt::Canvas& c = q.shell.MAINFORM->canvas();
    // The blanks place the numbers beside their boxes and the words beside the switch.
    c.setFontSize(14);
    draw::shadowed(c, 729, 229, "                    8   16   24   32", 0, 0);
    c.setFontItalic(false);
    c.setFontSize(12);
    draw::shadowed(c, 729, 231, rt::sj(u8"   graph on   class："), 0, 0);
    c.setFontItalic(true);
    c.setFontSize(12);
    unitLabel(c);
}

namespace histogram {

void clearChart(rt::Canvas& c) {
    const Box& a = kChartArea;
    c.filledBox(a.left, a.top, a.right, a.bottom, 0, 0);
    rt::Picture background;
    background.loadResource("pnel3");
    const float patchX = a.left - 24, sourceX = a.left - 124, height = a.bottom - a.top;
    c.bitBlt(patchX, a.top, 21, 27, background, sourceX, 114);
    c.bitBlt(patchX, a.top + height / 2 - 3, 21, 27, background, sourceX, 154);
    c.bitBlt(patchX, a.top + height * 1.5f / 2 - 3, 21, 27, background, sourceX, 158);
    c.setFontSize(12);
    unitLabel(c);
}

}  // namespace histogram
