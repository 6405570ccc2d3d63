// The histogram's place on the main window at start-up: the bar count and its boxes, the empty
// chart in its sunken frame, and the captions of the switch and the boxes.
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "shell/drawing.hpp"
#include "shell/startup.hpp"

void restoreBarCount(Quorvex& q) {
    HistogramState& h = q.histogram;
    rt::Form& main = *q.shell.MAINFORM;
    h.CHECK34 = &main.control("CHECK34");
    h.CHECK35 = &main.control("CHECK35");
    h.CHECK36 = &main.control("CHECK36");
    h.CHECK37 = &main.control("CHECK37");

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
    h.CHART_LEFT = 729;
    h.CHART_RIGHT = 985;
    h.CHART_TOP = 140;
    h.CHART_BOTTOM = 227;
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
    const HistogramState& h = q.histogram;
    rt::Canvas& c = q.shell.MAINFORM->canvas();
    // The blanks place the numbers beside their boxes and the words beside the switch.
    c.setFontSize(14);
    draw::text(c, 730, 230, "                    8   16   24   32", 7, 4);
    draw::text(c, 729, 229, "                    8   16   24   32", 0, 0);
    c.setFontItalic(false);
    c.setFontSize(12);
    const rt::Bytes switchLine = rt::sj(u8"   graph on   class：");
    draw::text(c, 730, 232, switchLine, 7, 4);
    draw::text(c, 729, 231, switchLine, 0, 0);
    c.setFontItalic(true);
    c.setFontSize(12);
    draw::text(c, h.CHART_LEFT - 24 - 2 + 1 - 12, h.CHART_TOP + 1 - 3, "(%)", 7, 4);
    draw::text(c, h.CHART_LEFT - 24 - 2 - 12, h.CHART_TOP - 3, "(%)", 0, 4);
}
