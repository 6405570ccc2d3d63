#include "rt/raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "rt/text.hpp"

namespace rt {

namespace {

// Waiting draw calls beyond this many are painted at once, so that a window drawn over and over
// without ever being shown holds no more than this.
constexpr size_t kMaxPending = 2048;
// Fonts and measured texts kept for the next draw in the same font.
constexpr size_t kFontsKept = 16;
constexpr size_t kAdvancesKept = 4096;

QRect clipRect(const DrawArea& area) {
    return area.whole() ? QRect() : QRect(QPoint(area.left, area.top), QPoint(area.right, area.bottom));
}

// The pixels a painted draw call may have changed: its reach, and for a text half an em more on
// every side (glyphs of some faces rise above their cell or lean past it), within its clip.
QRect touchedBy(const DrawOp& op, const QRect& clip, int left, int top, int right, int bottom) {
    if (right < left || bottom < top) return {};
    QRect r(QPoint(left, top), QPoint(right, bottom));
    if (op.kind == DrawOp::Kind::Text) {
        const int margin = std::max(1, px(op.font.size)) / 2 + 1;
        r.adjust(-margin, -margin, margin, margin);
    }
    return clip.isNull() ? r : r & clip;
}

}  // namespace

// ---- shared painting -----------------------------------------------------------------------------

QRect cornersRect(float x1, float y1, float x2, float y2) {
    // (QRect::normalized() would move reversed corners one pixel inwards.)
    return QRect(QPoint(std::min(px(x1), px(x2)), std::min(px(y1), px(y2))),
                 QPoint(std::max(px(x1), px(x2)), std::max(px(y1), px(y2))));
}

QColor qcolour(int paletteIndex) {
    const Rgb c = paletteColour(paletteIndex);
    return QColor(c.r, c.g, c.b);
}

QString qtext(const Bytes& text) { return QString::fromUtf8(toUtf8(text)); }

void paintText(QPainter& p, const FontCache::Entry& font, float x, float y, const Bytes& text, int paletteIndex,
               float scaleX) {
    p.setFont(font.font);
    p.setPen(qcolour(paletteIndex));
    const QPointF baseline(x, y + font.metrics.ascent());
    if (scaleX == 1) {
        p.drawText(baseline, qtext(text));
        return;
    }
    // Narrowed: drawn in a frame scaled across from the text's own baseline origin.
    p.save();
    p.translate(baseline);
    p.scale(scaleX, 1);
    p.drawText(QPointF(0, 0), qtext(text));
    p.restore();
}

QSize heldSize(QSize own, PictureSize drawnAt) {
    const auto side = [](int whole, int drawn) { return drawn > 0 ? std::min(whole, drawn) : whole; };
    return {side(own.width(), drawnAt.width), side(own.height(), drawnAt.height)};
}

void paintPicture(QPainter& p, const QRectF& dest, const Picture::Data& picture, const QRectF& source) {
    if (source.width() <= 0 || source.height() <= 0 || dest.width() <= 0 || dest.height() <= 0) return;
    const QImage& image = picture.image;
    const QSizeF own(picture.size);
    const QRectF on = source.intersected(QRectF(QPointF(0, 0), own));
    if (on.isEmpty()) return;
    const qreal kx = dest.width() / source.width(), ky = dest.height() / source.height();
    const QRectF target(dest.x() + (on.x() - source.x()) * kx, dest.y() + (on.y() - source.y()) * ky, on.width() * kx,
                        on.height() * ky);
    // The same part of what the picture holds.
    const qreal hx = image.width() / own.width(), hy = image.height() / own.height();
    const QRectF held(on.x() * hx, on.y() * hy, on.width() * hx, on.height() * hy);
    p.setRenderHint(QPainter::SmoothPixmapTransform, target.size() != held.size());
    p.drawImage(target, image, held);
}

// ---- fonts ---------------------------------------------------------------------------------------

FontCache::Entry& FontCache::entry(const FontSpec& wanted) {
    for (auto it = fonts_.rbegin(); it != fonts_.rend(); ++it)
        if (it->description == wanted) return *it;
    if (fonts_.size() >= kFontsKept) fonts_.erase(fonts_.begin());
    QFont font = makeFont(wanted, SizeUnit::Pixels);
    fonts_.push_back(Entry{wanted, font, QFontMetricsF(font), {}});
    return fonts_.back();
}

float FontCache::advance(const FontSpec& wanted, const Bytes& text) {
    Entry& e = entry(wanted);
    if (auto it = e.advances.find(text); it != e.advances.end()) return it->second;
    if (e.advances.size() >= kAdvancesKept) e.advances.clear();
    const auto width = static_cast<float>(e.metrics.horizontalAdvance(qtext(text)));
    e.advances.emplace(text, width);
    return width;
}

// ---- the window's raster -------------------------------------------------------------------------

Raster::Raster(int width, int height, int backgroundIndex)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32),
      touched_(image_.rect()),
      backgroundIndex_(backgroundIndex) {
    image_.fill(qcolour(backgroundIndex));
}

void Raster::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == image_.width() && height == image_.height()) return;
    const QImage old = image();
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(qcolour(backgroundIndex_));
    QPainter p(&image_);
    p.drawImage(0, 0, old);
    touched_ = image_.rect();
}

Raster::~Raster() = default;

float Raster::textAdvance(const FontSpec& font, const Bytes& text) { return fonts_.advance(font, text); }

void Raster::draw(const DrawOp& op, const DrawArea& area, const Picture* picture) {
    const QRect clip = clipRect(area);
    if (op.kind == DrawOp::Kind::FilledBox) {
        const QRect r = cornersRect(op.x, op.y, op.x2, op.y2);
        supersede(clip.isNull() ? r : r & clip);
    }
    if (pending_.size() >= kMaxPending) image();
    pending_.push_back({op, clip, picture ? std::optional<Picture>(*picture) : std::nullopt, reachOf(op, clip, false)});
}

Raster::Reach Raster::reachOf(const DrawOp& op, const QRect& clip, bool measure) {
    Reach r;
    switch (op.kind) {
        case DrawOp::Kind::Text: {
            const int em = std::max(1, px(op.font.size));
            int width = static_cast<int>(op.text.size()) * em, height = em + em / 2;
            if (measure) {
                FontCache::Entry& f = fonts_.entry(op.font);
                height = static_cast<int>(std::ceil(f.metrics.height()));
                width = static_cast<int>(std::ceil(fonts_.advance(op.font, op.text)));
            }
            // Room for glyphs reaching past their cell: a little on either side, more for italics.
            const int side = (op.font.italic ? em / 3 : em / 6) + 1;
            r = {px(op.x) - side, px(op.y) - 1, px(op.x) + width + side, px(op.y) + height + 1, measure};
            break;
        }
        case DrawOp::Kind::Blit: {
            const QRect dest = QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized().toAlignedRect();
            r = {dest.left(), dest.top(), dest.right(), dest.bottom()};
            break;
        }
        default: {
            const QRect c = cornersRect(op.x, op.y, op.x2, op.y2);
            r = {c.left(), c.top(), c.right(), c.bottom()};
            break;
        }
    }
    if (!clip.isNull()) {
        r.left = std::max(r.left, clip.left()), r.top = std::max(r.top, clip.top());
        r.right = std::min(r.right, clip.right()), r.bottom = std::min(r.bottom, clip.bottom());
    }
    return r;
}

void Raster::supersede(const QRect& covered) {
    if (covered.isEmpty() || pending_.empty()) return;
    const int left = covered.left(), top = covered.top(), right = covered.right(), bottom = covered.bottom();
    const auto hidden = [&](const Reach& r) {
        return r.right < r.left || r.bottom < r.top ||  // draws nothing
               (r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom);
    };
    std::erase_if(pending_, [&](Pending& p) {
        if (hidden(p.reach)) return true;
        if (p.reach.exact) return false;
        // A text's bound overlapping the fill: its measured reach decides.
        if (p.reach.right < left || p.reach.left > right || p.reach.bottom < top || p.reach.top > bottom) return false;
        p.reach = reachOf(p.op, p.clip, true);
        return hidden(p.reach);
    });
}

void Raster::paint(QPainter& p, const Pending& d) {
    const DrawOp& op = d.op;
    switch (op.kind) {
        case DrawOp::Kind::Text: paintText(p, fonts_.entry(op.font), op.x, op.y, op.text, op.colour, op.scaleX); break;
        case DrawOp::Kind::Line: {
            QPen pen(qcolour(op.colour), 0);
            if (op.dashed) pen.setStyle(Qt::DashLine);
            p.setPen(pen);
            const QPoint a(px(op.x), px(op.y)), b(px(op.x2), px(op.y2));
            p.drawLine(a, b);
            p.drawPoint(b);  // both ends belong to the line
            break;
        }
        case DrawOp::Kind::FilledBox:
            p.fillRect(cornersRect(op.x, op.y, op.x2, op.y2), qcolour(op.fill));
            [[fallthrough]];
        case DrawOp::Kind::Box: {
            const QRect r = cornersRect(op.x, op.y, op.x2, op.y2);
            const QColor c = qcolour(op.colour);
            p.fillRect(QRect(r.topLeft(), QSize(r.width(), 1)), c);
            p.fillRect(QRect(r.bottomLeft(), QSize(r.width(), 1)), c);
            p.fillRect(QRect(r.topLeft(), QSize(1, r.height())), c);
            p.fillRect(QRect(r.topRight(), QSize(1, r.height())), c);
            break;
        }
        case DrawOp::Kind::Blit:
            if (d.picture && !d.picture->empty())
                paintPicture(p, QRectF(op.x, op.y, op.x2 - op.x, op.y2 - op.y), *d.picture->data(),
                             QRectF(op.sx, op.sy, op.sw, op.sh));
            break;
        case DrawOp::Kind::Clear: break;
    }
}

const QImage& Raster::image() {
    if (pending_.empty()) return image_;
    QPainter p(&image_);
    QRect clip;
    for (const Pending& d : pending_) {
        if (d.clip != clip) {
            clip = d.clip;
            if (clip.isNull()) p.setClipping(false);
            else p.setClipRect(clip);
        }
        paint(p, d);
        touched_ |= touchedBy(d.op, d.clip, d.reach.left, d.reach.top, d.reach.right, d.reach.bottom);
    }
    p.end();
    pending_.clear();
    return image_;
}

QRect Raster::takeTouched() {
    const QRect touched = touched_ & image_.rect();
    touched_ = QRect();
    return touched;
}

}  // namespace rt
