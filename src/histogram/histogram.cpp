// The chart: the axis left of the plot, the empty plot, then (with a count) the scale, one bar
// and label per shown item, the frame and the corner letter, all inside the plot.
#include "histogram/histogram.hpp"

#include <algorithm>
#include <cmath>

#include "histogram/bar_count.hpp"
#include "histogram/chart_area.hpp"
#include "histogram/chart_face.hpp"
#include "histogram/chart_geometry.hpp"
#include "program/drawing.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

using namespace histogram;

namespace {

const Box& kPlot = kChartArea;

// The frame and the corner letter close every chart that has a count; the letter is the key
// just counted, in the plot's top right corner.
constexpr float kLetterX = kPlot.right - 11, kLetterY = kPlot.top + 4;
constexpr float kFinishFontSize = 14;

// While the bars are drawn the drawing area is the plot; it is handed back (with italic on and
// the finish's font size) however the drawing ends.
class PlotDrawing {
public:
    PlotDrawing(Quorvex& q, rt::Canvas& c) : q_(q), c_(c) {
        c.setDrawingArea(static_cast<int>(kPlot.left), static_cast<int>(kPlot.top), static_cast<int>(kPlot.right),
                         static_cast<int>(kPlot.bottom));
    }
    ~PlotDrawing() {
        const auto& saved = q_.histogram.SAVED_DRAW_STATE;
        c_.setDrawingArea(whole16(saved(0)), whole16(saved(1)), whole16(saved(2)), whole16(saved(3)));
        c_.setFontSize(kFinishFontSize);
        c_.setFontItalic(true);
    }
    PlotDrawing(const PlotDrawing&) = delete;
    PlotDrawing& operator=(const PlotDrawing&) = delete;

private:
    // The saved corners as 16-bit whole numbers, the way the drawing area takes them back.
    static int whole16(float v) {
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::lround(std::clamp(v, -32768.0f, 32767.0f)));
    }
    Quorvex& q_;
    rt::Canvas& c_;
};

// The axis numbers, each a shadow pair: the scale top, its half at mid-height, 0 at the base.
void axisNumbers(rt::Canvas& c, float top) {
    const float x = kPlot.left - 24 - 2;
    c.setFontSize(10);
    draw::shadowed(c, x, kPlot.top, rt::format(top, "####"), 0);
    draw::shadowed(c, x, kPlot.top + (kPlot.bottom - kPlot.top) / 2 - 3, rt::format(top / 2.0, "####"), 0);
    // Two blanks and the number 0 with its sign place: "   0".
    draw::shadowed(c, x, kPlot.bottom - 11, "   0", 0);
}

// The first character of a text, one byte or two; never half of one.
rt::Bytes firstCharacter(const rt::Bytes& text) {
    if (text.empty()) return {};
    if (!rt::isLeadByte(static_cast<unsigned char>(text[0]))) return text.substr(0, 1);
    return text.size() >= 2 ? text.substr(0, 2) : rt::Bytes{};
}

// Item k's block: its bar, and its label in its reference colour when the bar count has labels.
void drawItem(Quorvex& q, rt::Canvas& c, int k, float bars, float percent, float top) {
    if (percent == 0) return;
    if (const auto bar = insidePlot(barCorners(k, bars, percent, top))) {
        const BarColours colours = barColours(k);
        c.filledBox(static_cast<float>(bar->x1), static_cast<float>(bar->y1), static_cast<float>(bar->x2),
                    static_cast<float>(bar->y2), colours.edge, colours.fill);
    }
    const auto place = labelPlace(k, bars, percent, top);
    if (!place) return;
    const int colour = labelColour(percent, reference::rowBounds(q.reference, k), q.program.SUBJECT_SEX);
    c.setFontSize(place->size);
    if (!labelMayShow(*place)) return;
    const rt::Control& name = *q.counting.bound.items[static_cast<size_t>(k)].name;
    c.drawTextAt(static_cast<float>(place->x), static_cast<float>(place->y), rt::trim(name.text()), colour);
}

// The frame over the bars' base line, then the corner letter (still inside the plot).
void finish(Quorvex& q, rt::Canvas& c) {
    c.setFontItalic(true);
    c.box(kPlot.left, kPlot.top, kPlot.right, kPlot.bottom, 0);
    c.setFontSize(kFinishFontSize);
    c.setFontItalic(false);
    c.setColor(7, 4);
    c.setPosition(kLetterX, kLetterY);
    const rt::Bytes letter = firstCharacter(rt::trim(q.counting.bound.key->text()));
    if (!letter.empty()) c.print(letter);
}

}  // namespace

void HISTOGRAM(Quorvex& q) {
    HistogramState& h = q.histogram;
    if (rt::val(h.HISTOGRAM_ON) == 0) return;
    placeChart(h);
    rt::Canvas& c = q.program.MAINFORM->canvas();
    patchAxis(c);
    printUnit(c, 0);
    const float bars = barCount(h);
    c.filledBox(kPlot.left, kPlot.top, kPlot.right, kPlot.bottom, 0, 0);

    // The counts of all 32 items, whatever the bar count; the running sum is not narrowed.
    std::array<float, kChartItems + 1> counts{};
    double sum = 0;
    for (int k = 1; k <= kChartItems; ++k) {
        counts[static_cast<size_t>(k)] = countValue(q.counting.bound.items[static_cast<size_t>(k)].count->text());
        sum += counts[static_cast<size_t>(k)];
    }
    const float total = single(sum);
    if (total == 0) return;

    // Each share: the quotient kept in double, only the product stored.
    Percents p{};
    for (int k = 1; k <= kChartItems; ++k)
        p[static_cast<size_t>(k)] = single(counts[static_cast<size_t>(k)] / static_cast<double>(total) * 100);
    const float top = scaleTop(p, bars);

    printUnit(c, 0);
    axisNumbers(c, top);
    c.setFontItalic(false);
    const PlotDrawing plot(q, c);
    const int last = lastItem(bars);
    for (int k = 1; k <= last; ++k) drawItem(q, c, k, bars, p[static_cast<size_t>(k)], top);
    finish(q, c);
}
