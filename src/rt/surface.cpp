/*
 * Surface turns each drawing request into a DrawOp built from its arguments and, for text, the
 * current font, colour and pen position. It hands the op to the DrawBack along with the current
 * drawing area, then appends it to a bounded log. Text calls ask the back for the text's width and
 * move the pen by it. textsDrawn reads the text ops back out of that log.
 */
#include <algorithm>
#include <cmath>

#include "rt/canvas.hpp"

namespace rt {

namespace {

// The drawing log keeps about this many of the latest draw calls.
constexpr size_t kLogKeep = 4096;
// The log is trimmed only once it reaches kLogKeep plus 1024, so the erase runs about once per
// 1024 draws instead of on every draw.
constexpr size_t kLogTrimAt = kLogKeep + 1024;

// Rounds halves upward: 2.5 becomes 3 and -2.5 becomes -2.
float whole(float v) { return std::floor(v + 0.5f); }

}  // namespace

// Example: advance 120 with room 90 gives 0.75. A text that fits, or zero or negative room, gives
// 1 and is not narrowed.
float narrowingScale(float advance, float room) { return room > 0 && advance > room ? room / advance : 1; }

Surface::Surface(std::unique_ptr<DrawBack> back, FontSpec font) : back_(std::move(back)), font_(std::move(font)) {}

Surface::~Surface() = default;

void Surface::setFontName(const Bytes& face) { font_.face = face; }
void Surface::setFontSize(float size) { font_.size = size; }
void Surface::setFontBold(bool on) { font_.bold = on; }
void Surface::setFontItalic(bool on) { font_.italic = on; }
void Surface::setFontUnderline(bool on) { font_.underline = on; }
void Surface::setColor(int colour, int intensity) { textColour_ = colourIndex(colour, intensity); }

void Surface::setPosition(float x, float y) {
    posX_ = x;
    posY_ = y;
}

// The back draws first: a call the back refuses (a printer that failed) is not logged as drawn.
void Surface::draw(DrawOp op, const Picture* picture) {
    back_->draw(op, area_, picture);
    // At 5120 entries only the newest 4096 are kept before this op is added, so the log never
    // holds more than 5120.
    if (log_.size() >= kLogTrimAt) log_.erase(log_.begin(), log_.end() - kLogKeep);
    log_.push_back(std::move(op));
    ++drawCalls_;
}

void Surface::print(const Bytes& text) {
    const float advance = back_->textAdvance(font_, text);
    draw({DrawOp::Kind::Text, text, posX_, posY_, 0, 0, textColour_, 0, font_}, nullptr);
    posX_ += advance;
}

void Surface::printWithin(const Bytes& text, float right) {
    const float advance = back_->textAdvance(font_, text);
    const float room = right - posX_;
    DrawOp op{DrawOp::Kind::Text, text, posX_, posY_, 0, 0, textColour_, 0, font_};
    // With room 90 and advance 120, the scale is 0.75 and the pen moves by 90, landing exactly at
    // right.
    op.scaleX = narrowingScale(advance, room);
    posX_ += advance * op.scaleX;
    draw(std::move(op), nullptr);
}

void Surface::drawTextAt(float x, float y, const Bytes& text, int paletteIndex) {
    // The mask keeps the index in 0..15 (17 becomes 1). The pen position is neither used nor
    // moved.
    draw({DrawOp::Kind::Text, text, x, y, 0, 0, paletteIndex & 15, 0, font_}, nullptr);
}

float Surface::textWidth(const Bytes& text) const { return back_->textAdvance(font_, text); }

void Surface::line(float x1, float y1, float x2, float y2, int paletteIndex, LineStyle style) {
    DrawOp op{DrawOp::Kind::Line, {}, x1, y1, x2, y2, paletteIndex & 15, 0, {}};
    op.dashed = style == LineStyle::Dashed;
    draw(std::move(op), nullptr);
}

void Surface::box(float x1, float y1, float x2, float y2, int paletteIndex) {
    draw({DrawOp::Kind::Box, {}, x1, y1, x2, y2, paletteIndex & 15, 0, {}}, nullptr);
}

void Surface::filledBox(float x1, float y1, float x2, float y2, int outlineIndex, int fillIndex) {
    draw({DrawOp::Kind::FilledBox, {}, x1, y1, x2, y2, outlineIndex & 15, fillIndex & 15, {}}, nullptr);
}

void Surface::bitBlt(float x, float y, float w, float h, const Picture& pic, float sx, float sy) {
    // Destination and source are snapped to whole pixels, and the source size equals the
    // destination size, so the copy is 1:1. stretchBlt passes everything unrounded.
    x = whole(x), y = whole(y), w = whole(w), h = whole(h);
    DrawOp op{DrawOp::Kind::Blit, pic.name(), x, y, x + w, y + h, 0, 0, {}};
    op.sx = whole(sx), op.sy = whole(sy), op.sw = w, op.sh = h;
    draw(std::move(op), &pic);
}

void Surface::stretchBlt(float x, float y, float w, float h, const Picture& pic, float sx, float sy, float sw,
                         float sh) {
    DrawOp op{DrawOp::Kind::Blit, pic.name(), x, y, x + w, y + h, 0, 0, {}};
    op.sx = sx, op.sy = sy, op.sw = sw, op.sh = sh;
    draw(std::move(op), &pic);
}

void Surface::setDrawingArea(int left, int top, int right, int bottom) {
    // Corners are ordered, so (10,50,0,20) becomes {0,20,10,50}.
    area_ = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void Surface::resetDrawingArea() { area_ = DrawArea{}; }

// Only ops still in the trimmed log are seen, so older texts are not returned.
std::vector<Bytes> Surface::textsDrawn() const {
    std::vector<Bytes> texts;
    for (const DrawOp& op : log_)
        if (op.kind == DrawOp::Kind::Text) texts.push_back(op.text);
    return texts;
}

}  // namespace rt
