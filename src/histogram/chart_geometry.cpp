#include "histogram/chart_geometry.hpp"

#include <cfloat>
#include <cmath>
#include <string_view>

#include "histogram/chart_area.hpp"
#include "rt/num.hpp"

namespace histogram {
namespace {

// The plot's edges as the chart's single-precision working values.
constexpr float kLeft = kChartArea.left, kRight = kChartArea.right, kTop = kChartArea.top, kBottom = kChartArea.bottom;

// Labels by bar count: font size and the label's offset from the bar's left edge (one right of
// it at 8 and 16 bars, one left at 24 and 32).
struct LabelStyle {
    float bars;
    float size;
    double dx;
};
constexpr LabelStyle kLabelStyles[] = {{8, 14, 1}, {16, 12, 1}, {24, 10, -1}, {32, 9, -1}};

// Edge and fill by block of eight items: no formula behind them.
constexpr BarColours kBlockColours[] = {{4, 5}, {10, 11}, {12, 13}, {6, 7}};

// How far above the bar's top (less one) a label's top lies: 4, except item 1 at 8 bars (2).
double labelRise(int k, float bars) { return k == 1 && bars == 8 ? 2 : 4; }

// A label never reaches further than this many pixels from its place.
constexpr double kLabelReach = 1000;

double barWidth(float bars) { return (static_cast<double>(kRight) - kLeft) / bars; }

// INT(87 * p / TOP): the product first, then the division.
double barHeight(float percent, float top) { return (static_cast<double>(kBottom) - kTop) * percent / top; }

}  // namespace

float single(double v) {
    if (std::isnan(v)) return NAN;
    if (v > FLT_MAX) return INFINITY;
    if (v < -FLT_MAX) return -INFINITY;
    return static_cast<float>(v);
}

float countValue(const rt::Bytes& text) {
    const double v = rt::val(text);
    return std::fabs(v) <= FLT_MAX ? static_cast<float>(v) : 0.0f;
}

float scaleTop(const Percents& p, float bars) {
    float largest = 0;
    int k = 1;
    do {
        if (p[static_cast<size_t>(k)] > largest) largest = p[static_cast<size_t>(k)];
        ++k;
    } while (k <= kChartItems && static_cast<float>(k) <= bars);
    float top = 100;
    for (float candidate = 80; candidate >= 20; candidate -= 20)
        if (candidate > largest) top = candidate;
    return top;
}

int lastItem(float bars) {
    for (const LabelStyle& s : kLabelStyles)
        if (bars == s.bars && s.bars < kChartItems) return static_cast<int>(s.bars);
    return kChartItems;
}

Corners barCorners(int k, float bars, float percent, float top) {
    const double w = barWidth(bars);
    return {std::floor(kLeft + w * (k - 1)), kBottom - std::floor(barHeight(percent, top)),
            std::floor(kLeft + w * k - 1), kBottom};
}

std::optional<Corners> insidePlot(const Corners& c) {
    for (double v : {c.x1, c.y1, c.x2, c.y2})
        if (!std::isfinite(v)) return std::nullopt;
    const double left = std::fmin(c.x1, c.x2), right = std::fmax(c.x1, c.x2);
    const double top = std::fmin(c.y1, c.y2), bottom = std::fmax(c.y1, c.y2);
    if (right < kLeft || left > kRight || bottom < kTop || top > kBottom) return std::nullopt;
    const auto keepX = [](double x) { return std::fmin(std::fmax(x, kLeft - 1.0), kRight + 1.0); };
    const auto keepY = [](double y) { return std::fmin(std::fmax(y, kTop - 1.0), kBottom + 1.0); };
    return Corners{keepX(c.x1), keepY(c.y1), keepX(c.x2), keepY(c.y2)};
}

BarColours barColours(int k) { return kBlockColours[(k - 1) / 8]; }

std::optional<LabelPlace> labelPlace(int k, float bars, float percent, float top) {
    for (const LabelStyle& s : kLabelStyles) {
        if (bars != s.bars) continue;
        const double x = std::floor(kLeft + barWidth(bars) * (k - 1) + s.dx);
        const double y = kBottom - std::floor(barHeight(percent, top) - 1) - labelRise(k, bars);
        return LabelPlace{x, y, s.size};
    }
    return std::nullopt;
}

bool labelMayShow(const LabelPlace& place) {
    return std::isfinite(place.x) && std::isfinite(place.y) && place.x <= kRight && place.y <= kBottom &&
           place.x >= kLeft - kLabelReach && place.y >= kTop - kLabelReach;
}

int labelColour(float percent, const reference::Bounds& bounds, int sex) {
    const std::string_view mark = reference::referenceMark(percent, bounds, sex);
    if (mark == " L") return 13;
    if (mark == " H") return 5;
    return 15;
}

}  // namespace histogram
