#include "histogram/chart_face.hpp"

#include "histogram/chart_area.hpp"
#include "program/drawing.hpp"
#include "rt/text.hpp"

void paintChartFrame(Quorvex& q) {
    HistogramState& h = q.histogram;
    histogram::placeChart(h);
    rt::Canvas& c = q.program.MAINFORM->canvas();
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
    rt::Canvas& c = q.program.MAINFORM->canvas();
    // The blanks place the numbers beside their boxes and the words beside the switch.
    c.setFontSize(14);
    draw::shadowed(c, 729, 229, "                    8   16   24   32", 0, 0);
    c.setFontItalic(false);
    c.setFontSize(12);
    draw::shadowed(c, 729, 231, rt::sj(u8"   graph on   class："), 0, 0);
    c.setFontItalic(true);
    histogram::printUnit(c, 4);
}

namespace histogram {

void patchAxis(rt::Canvas& c) {
    // The background picture is loaded once; every chart run copies from it.
    static const rt::Picture background = [] {
        rt::Picture p;
        p.loadResource("pnel3");
        return p;
    }();
    const Box& a = kChartArea;
    // The third patch's source lies 44 rows above its place, the others 26: kept as laid out.
    const float patchX = a.left - 24, sourceX = a.left - 124, height = a.bottom - a.top;
    c.bitBlt(patchX, a.top, 21, 27, background, sourceX, 114);
    c.bitBlt(patchX, a.top + height / 2 - 3, 21, 27, background, sourceX, 154);
    c.bitBlt(patchX, a.top + height * 1.5f / 2 - 3, 21, 27, background, sourceX, 158);
}

void printUnit(rt::Canvas& c, int intensity) {
    c.setFontSize(12);
    draw::shadowed(c, kChartArea.left - 38, kChartArea.top - 3, "(%)", 0, intensity);
    c.setColor(0, 4);
}

void clearChart(rt::Canvas& c) {
    const Box& a = kChartArea;
    c.filledBox(a.left, a.top, a.right, a.bottom, 0, 0);
    patchAxis(c);
    printUnit(c, 4);
}

}  // namespace histogram
