#include "rt/printer.hpp"

#include <algorithm>

#include "rt/text.hpp"

namespace rt {

Page::Page(std::unique_ptr<DrawBack> back, int width, int height, FontSpec font)
    : Surface(std::move(back), std::move(font)), width_(width), height_(height) {
    for (int i = 0; i < 16; ++i) palette_[i] = paletteColour(i);
}

void Page::setPaletteEntry(int index, Rgb colour) {
    palette_[index & 15] = colour;
    back().paletteEntryChanged(index & 15, colour);
}

Rgb Page::paletteEntry(int index) const { return palette_[index & 15]; }

double fitToPrintableScale(double width, double height) {
    const double scale = std::min({1.0, width / kLaidOutWidthMils, height / kLaidOutHeightMils});
    // A printable area a rounding short of the laid-out one (a thousandth of an inch) is no
    // smaller paper: the page prints as laid out.
    return scale > 0.999 || scale <= 0 ? 1.0 : scale;
}

FontSpec defaultPageFont() { return {sj(u8"ＭＳ ゴシック"), 10}; }

}  // namespace rt
