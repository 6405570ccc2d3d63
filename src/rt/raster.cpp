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

}  // namespace

// ---- shared painting -----------------------------------------------------------------------------

int px(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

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

void paintText(QPainter& p, const FontCache::Entry& font, float x, float y, const Bytes& text,
               int paletteIndex) {
    p.setFont(font.font);
    p.setPen(qcolour(paletteIndex));
    p.drawText(QPointF(x, y + font.metrics.ascent()), qtext(text));
}

void paintPicture(QPainter& p, const QRectF& dest, const QImage& image, const QRectF& source) {
    if (source.width() <= 0 || source.height() <= 0 || dest.width() <= 0 || dest.height() <= 0)
        return;
    const QRectF on = source.intersected(QRectF(image.rect()));
    if (on.isEmpty()) return;
    const qreal kx = dest.width() / source.width(), ky = dest.height() / source.height();
    const QRectF target(dest.x() + (on.x() - source.x()) * kx, dest.y() + (on.y() - source.y()) * ky,
                        on.width() * kx, on.height() * ky);
    p.setRenderHint(QPainter::SmoothPixmapTransform, kx != 1.0 || ky != 1.0);
    p.drawImage(target, image, on);
}

// ---- fonts ---------------------------------------------------------------------------------------

const FontCache::Entry& FontCache::entry(const FontSpec& spec) {
    for (auto it = fonts_.rbegin(); it != fonts_.rend(); ++it)
        if (it->spec == spec) return *it;
    if (fonts_.size() >= kFontsKept) fonts_.erase(fonts_.begin());
    QFont font = makeFont(spec, SizeUnit::Pixels);
    fonts_.push_back(Entry{spec, font, QFontMetricsF(font)});
    return fonts_.back();
}

float FontCache::advance(const FontSpec& spec, const Bytes& text) {
    std::string key;
    key.reserve(spec.face.size() + text.size() + 8);
    key += spec.face;
    key += '\0';
    char size[sizeof spec.size];
    std::memcpy(size, &spec.size, sizeof size);
    key.append(size, sizeof size);
    key += static_cast<char>(spec.bold | spec.italic << 1 | spec.underline << 2);
    key += text;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    if (advances_.size() >= kAdvancesKept) advances_.clear();
    const auto width = static_cast<float>(entry(spec).metrics.horizontalAdvance(qtext(text)));
    advances_.emplace(std::move(key), width);
    return width;
}

// ---- the window's raster -------------------------------------------------------------------------

Raster::Raster(int width, int height, int backgroundIndex)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    image_.fill(qcolour(backgroundIndex));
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
    pending_.push_back({op, clip, picture ? *picture : Picture(), QRect()});
}

// Every pixel a waiting call may change, within its clip.
QRect Raster::reachOf(Pending& p) {
    if (!p.reach.isNull()) return p.reach;
    const DrawOp& op = p.op;
    QRect r;
    switch (op.kind) {
    case DrawOp::Kind::Text: {
        const FontCache::Entry& f = fonts_.entry(op.font);
        const int h = static_cast<int>(std::ceil(f.metrics.height()));
        const int advance = static_cast<int>(std::ceil(fonts_.advance(op.font, op.text)));
        // Room for glyphs reaching past their cell: a little on either side, more for italics.
        const int side = (op.font.italic ? h / 3 : h / 6) + 1;
        r = QRect(px(op.x) - side, px(op.y) - 1, advance + 2 * side, h + 2);
        break;
    }
    case DrawOp::Kind::Blit:
        r = QRectF(QPointF(op.x, op.y), QPointF(op.x2, op.y2)).normalized().toAlignedRect();
        break;
    default: r = cornersRect(op.x, op.y, op.x2, op.y2); break;
    }
    if (!p.clip.isNull()) r &= p.clip;
    if (r.isNull()) r = QRect(0, 0, 0, 0);  // nothing: still marks the reach as measured
    p.reach = r;
    return r;
}

void Raster::supersede(const QRect& covered) {
    if (covered.isEmpty() || pending_.empty()) return;
    std::erase_if(pending_, [&](Pending& p) {
        // A text whose corner lies outside cannot lie inside: no need to measure it.
        if (p.op.kind == DrawOp::Kind::Text && p.reach.isNull() &&
            !covered.contains(px(p.op.x), px(p.op.y)))
            return false;
        const QRect r = reachOf(p);
        return r.isEmpty() || covered.contains(r);
    });
}

void Raster::paint(QPainter& p, const Pending& d) {
    const DrawOp& op = d.op;
    switch (op.kind) {
    case DrawOp::Kind::Text: paintText(p, fonts_.entry(op.font), op.x, op.y, op.text, op.colour); break;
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
        if (!d.picture.empty())
            paintPicture(p, QRectF(op.x, op.y, op.x2 - op.x, op.y2 - op.y), d.picture.data()->image,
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
            if (clip.isNull())
                p.setClipping(false);
            else
                p.setClipRect(clip);
        }
        paint(p, d);
    }
    p.end();
    pending_.clear();
    return image_;
}

}  // namespace rt
