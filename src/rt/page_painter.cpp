#include "rt/page_painter.hpp"

#include <QPaintDevice>

#include "rt/text.hpp"

namespace rt {

namespace {

// A page font in points as the same font in thousandths of an inch.
FontSpec inMils(FontSpec font) {
    font.size = (font.size > 0 ? font.size : 10) * 1000.0f / 72.0f;
    return font;
}

// A text cut at a byte count may end in the first half of a character: that half is not printed
// (a replacement glyph on paper helps nobody). The draw log keeps the bytes as given.
Bytes withoutLoneFirstHalf(const Bytes& text) {
    size_t i = 0;
    while (i < text.size()) {
        const bool lead = isLeadByte(static_cast<unsigned char>(text[i]));
        if (lead && i + 1 == text.size()) return text.substr(0, i);
        i += lead ? 2 : 1;
    }
    return text;
}

}  // namespace

PainterPage::PainterPage(QPainter& painter, double scale) : p_(painter) {
    for (int i = 0; i < 16; ++i) palette_[i] = paletteColour(i);
    const QPaintDevice* device = p_.device();
    p_.resetTransform();
    p_.scale(scale * device->logicalDpiX() / 1000.0, scale * device->logicalDpiY() / 1000.0);
    p_.setClipping(false);
}

void PainterPage::paletteEntryChanged(int index, Rgb colour) { palette_[index & 15] = colour; }

QColor PainterPage::colour(int index) const {
    const Rgb& c = palette_[index & 15];
    return QColor(c.r, c.g, c.b);
}

float PainterPage::textAdvance(const FontSpec& font, const Bytes& text) { return fonts_.advance(inMils(font), text); }

void PainterPage::draw(const DrawOp& op, const DrawArea& area, const Picture* picture) {
    if (!(area == area_)) {
        area_ = area;
        if (area.whole()) p_.setClipping(false);
        else p_.setClipRect(QRectF(QPointF(area.left, area.top), QPointF(area.right, area.bottom)));
    }
    const QRectF corners = QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized();
    QPen pen(colour(op.colour), kPageLineMils);
    if (op.dashed) pen.setDashPattern({kPageDash, kPageDashGap});
    switch (op.kind) {
        case DrawOp::Kind::Text:
            paintText(p_, fonts_.entry(inMils(op.font)), op.x, op.y, withoutLoneFirstHalf(op.text), op.colour,
                      op.scaleX);
            break;
        case DrawOp::Kind::Line:
            p_.setPen(pen);
            p_.drawLine(QPointF(op.x, op.y), QPointF(op.x2, op.y2));
            break;
        case DrawOp::Kind::FilledBox: p_.fillRect(corners, colour(op.fill)); [[fallthrough]];
        case DrawOp::Kind::Box:
            p_.setPen(pen);
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(corners);
            break;
        case DrawOp::Kind::Blit:
            if (picture && !picture->empty())
                paintPicture(p_, QRectF(op.x, op.y, op.x2 - op.x, op.y2 - op.y), *picture->data(),
                             QRectF(op.sx, op.sy, op.sw, op.sh));
            break;
        case DrawOp::Kind::Clear: break;
    }
}

}  // namespace rt
