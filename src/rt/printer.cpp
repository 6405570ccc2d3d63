#include "rt/printer.hpp"

#include "rt/text.hpp"

namespace rt {

Page::Page(std::unique_ptr<DrawBack> back, int width, int height, FontSpec font)
    : Surface(std::move(back), std::move(font)), width_(width), height_(height) {}

FontSpec defaultPageFont() { return {sj(u8"ＭＳ ゴシック"), 10}; }

}  // namespace rt
