#include "rt/canvas.hpp"

#include <QFontMetricsF>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "rt/gui_init.hpp"
#include "rt/identity.hpp"
#include "rt/paths.hpp"
#include "rt/qt/canvas_qt.hpp"
#include "rt/text.hpp"

namespace rt {

namespace {

constexpr std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},     {128, 128, 128}, {0, 0, 128},   {0, 0, 255},   {128, 0, 0},   {255, 0, 0},
    {128, 0, 128}, {255, 0, 255},   {0, 128, 0},   {0, 255, 0},   {0, 128, 128}, {0, 255, 255},
    {128, 128, 0}, {255, 255, 0},   {192, 192, 192}, {255, 255, 255},
}};

// The drawing log keeps about this many of the latest draw calls.
constexpr size_t kLogKeep = 4096;
constexpr size_t kLogTrimAt = kLogKeep + 1024;

QColor qcolour(int paletteIndex) {
    const Rgb c = paletteColour(paletteIndex);
    return QColor(c.r, c.g, c.b);
}

// Pixel coordinates of the program's single-precision positions.
int px(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

QString qtext(const Bytes& text) { return QString::fromUtf8(toUtf8(text)); }

// Faces of the original platform and the installed families that stand in for them, compared
// without blanks (half- or full-width) and without regard to ASCII case.
struct FaceMapping {
    std::u8string_view face;
    const char* family;
};
constexpr FaceMapping kFaces[] = {
    {u8"ＭＳ明朝", "IPAMincho"},
    {u8"ＭＳゴシック", "IPAGothic"},
    {u8"ＭＳＰゴシック", "IPAPGothic"},
    {u8"ＭＳＰ明朝", "IPAPMincho"},
    {u8"FIXEDSYS", "IPAGothic"},  // a fixed-pitch face: half-width glyphs are half as wide
};

std::string faceKey(const std::string& utf8) {
    std::string key;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == ' ') continue;
        if (utf8.compare(i, 3, "\xE3\x80\x80") == 0) {  // U+3000, the full-width blank
            i += 2;
            continue;
        }
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(utf8[i])));
    }
    return key;
}

}  // namespace

// ---- palette and fonts ---------------------------------------------------------------------------

Rgb paletteColour(int index) { return kPalette[static_cast<size_t>(index & 15)]; }

int colourIndex(int colour, int intensity) {
    const int c = ((colour % 8) + 8) % 8;  // 8..15 act as 0..7
    if (intensity == 0) return c == 0 ? 1 : 2 * c;
    return c == 0 ? 0 : 2 * c + 1;
}

QString fontFamily(const Bytes& face) {
    const std::string utf8 = toUtf8(face);
    const std::string key = faceKey(utf8);
    for (const FaceMapping& m : kFaces)
        if (key == std::string(reinterpret_cast<const char*>(m.face.data()), m.face.size()))
            return QString::fromLatin1(m.family);
    return QString::fromUtf8(utf8);
}

QFont makeFont(const FontSpec& fontSpec, SizeUnit unit) {
    ensureGuiApplication();
    QFont f;
    // The Gothic face as a fallback keeps Japanese text readable whatever the face asked for.
    f.setFamilies({fontFamily(fontSpec.face), QStringLiteral("IPAGothic")});
    if (unit == SizeUnit::Pixels)
        f.setPixelSize(std::max(1, px(fontSpec.size > 0 ? fontSpec.size : 12)));
    else
        f.setPointSizeF(fontSpec.size > 0 ? fontSpec.size : 9);
    f.setBold(fontSpec.bold);
    f.setItalic(fontSpec.italic);
    f.setUnderline(fontSpec.underline);
    return f;
}

// ---- Picture -------------------------------------------------------------------------------------

Picture::Picture() : d_(std::make_shared<Data>()) {}
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;

bool Picture::loadResource(const Bytes& name) {
    if (identity().resourceRoot.empty()) return false;  // a program without pictures
    Bytes lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    QImage image(QString::fromStdString(identity().resourceRoot + "/pictures/" + lower));
    if (image.isNull()) return false;
    d_ = std::make_shared<Data>(Data{image.convertToFormat(QImage::Format_RGB32), name});
    return true;
}

bool Picture::loadFile(const Bytes& name) {
    QImageReader reader(QString::fromUtf8(nativePath(name)));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return false;
    d_ = std::make_shared<Data>(Data{image.convertToFormat(QImage::Format_RGB32), name});
    return true;
}

bool Picture::empty() const { return !d_ || d_->image.isNull(); }
int Picture::width() const { return empty() ? 0 : d_->image.width(); }
int Picture::height() const { return empty() ? 0 : d_->image.height(); }

// ---- Canvas::Impl --------------------------------------------------------------------------------

QPainter& Canvas::Impl::paint() {
    if (!painter) {
        painter = std::make_unique<QPainter>(&image);
        if (!area.isNull()) painter->setClipRect(area);
    }
    return *painter;
}

const QFont& Canvas::Impl::qfont(const FontSpec& fontSpec) {
    if (!fontCached || !(cachedSpec == fontSpec)) {
        cachedFont = makeFont(fontSpec, SizeUnit::Pixels);
        cachedSpec = fontSpec;
        fontCached = true;
    }
    return cachedFont;
}

const QImage& Canvas::Impl::finishedImage() {
    painter.reset();
    return image;
}

// ---- Canvas --------------------------------------------------------------------------------------

Canvas::Canvas(int width, int height, int backgroundIndex, FontSpec font)
    : impl_(std::make_unique<Impl>()) {
    impl_->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    impl_->image.fill(qcolour(backgroundIndex));
    impl_->font = std::move(font);
}

Canvas::~Canvas() = default;

int Canvas::width() const { return impl_->image.width(); }
int Canvas::height() const { return impl_->image.height(); }

void Canvas::setFontName(const Bytes& face) { impl_->font.face = face; }
void Canvas::setFontSize(float pixels) { impl_->font.size = pixels; }
void Canvas::setFontBold(bool on) { impl_->font.bold = on; }
void Canvas::setFontItalic(bool on) { impl_->font.italic = on; }
void Canvas::setFontUnderline(bool on) { impl_->font.underline = on; }
const FontSpec& Canvas::font() const { return impl_->font; }
void Canvas::setColor(int colour, int intensity) { impl_->textColour = colourIndex(colour, intensity); }
int Canvas::textColour() const { return impl_->textColour; }

void Canvas::setPosition(float x, float y) {
    impl_->posX = x;
    impl_->posY = y;
}

void Canvas::logOp(DrawOp op) {
    if (log_.size() >= kLogTrimAt) log_.erase(log_.begin(), log_.end() - kLogKeep);
    log_.push_back(std::move(op));
    ++revision_;
}

namespace {
// Glyphs only, with the top-left of the text's cell at (x, y); returns the advance.
float drawText(Canvas::Impl& d, float x, float y, const Bytes& text, const FontSpec& fontSpec,
               int paletteIndex) {
    const QFont& font = d.qfont(fontSpec);
    const QString s = qtext(text);
    const QFontMetricsF metrics(font);
    QPainter& p = d.paint();
    p.setFont(font);
    p.setPen(qcolour(paletteIndex));
    p.drawText(QPointF(x, y + metrics.ascent()), s);
    return static_cast<float>(metrics.horizontalAdvance(s));
}
}  // namespace

void Canvas::print(const Bytes& text) {
    DrawOp op{DrawOp::Kind::Text, text, impl_->posX, impl_->posY, 0, 0, impl_->textColour, 0,
              impl_->font};
    impl_->posX += drawText(*impl_, impl_->posX, impl_->posY, text, impl_->font, impl_->textColour);
    logOp(std::move(op));
}

void Canvas::drawTextAt(float x, float y, const Bytes& text, int paletteIndex) {
    drawText(*impl_, x, y, text, impl_->font, paletteIndex);
    logOp({DrawOp::Kind::Text, text, x, y, 0, 0, paletteIndex & 15, 0, impl_->font});
}

float Canvas::textWidth(const Bytes& text) const {
    const QFontMetricsF metrics(impl_->qfont(impl_->font));
    return static_cast<float>(metrics.horizontalAdvance(qtext(text)));
}

namespace {
// A rectangle holding both corners, whichever way round they were given.
QRect cornersRect(float x1, float y1, float x2, float y2) {
    // (QRect::normalized() would move reversed corners one pixel inwards.)
    return QRect(QPoint(std::min(px(x1), px(x2)), std::min(px(y1), px(y2))),
                 QPoint(std::max(px(x1), px(x2)), std::max(px(y1), px(y2))));
}
}  // namespace

void Canvas::line(float x1, float y1, float x2, float y2, int paletteIndex) {
    QPainter& p = impl_->paint();
    p.setPen(QPen(qcolour(paletteIndex), 0));
    const QPoint a(px(x1), px(y1)), b(px(x2), px(y2));
    p.drawLine(a, b);
    p.drawPoint(b);  // both ends belong to the line
    logOp({DrawOp::Kind::Line, {}, x1, y1, x2, y2, paletteIndex & 15, 0, {}});
}

void Canvas::box(float x1, float y1, float x2, float y2, int paletteIndex) {
    const QRect r = cornersRect(x1, y1, x2, y2);
    const QColor c = qcolour(paletteIndex);
    QPainter& p = impl_->paint();
    p.fillRect(QRect(r.topLeft(), QSize(r.width(), 1)), c);
    p.fillRect(QRect(r.bottomLeft(), QSize(r.width(), 1)), c);
    p.fillRect(QRect(r.topLeft(), QSize(1, r.height())), c);
    p.fillRect(QRect(r.topRight(), QSize(1, r.height())), c);
    logOp({DrawOp::Kind::Box, {}, x1, y1, x2, y2, paletteIndex & 15, 0, {}});
}

void Canvas::filledBox(float x1, float y1, float x2, float y2, int outlineIndex, int fillIndex) {
    const QRect r = cornersRect(x1, y1, x2, y2);
    impl_->paint().fillRect(r, qcolour(fillIndex));
    box(x1, y1, x2, y2, outlineIndex);
    log_.back() = {DrawOp::Kind::FilledBox, {}, x1, y1, x2, y2, outlineIndex & 15, fillIndex & 15, {}};
}

namespace {
// Copies the part of the source rectangle that lies on the picture, scaled by the ratio of the
// destination to the source rectangle; what falls off the picture leaves the surface as it was.
void blit(Canvas::Impl& d, const QRectF& dest, const QImage& image, const QRectF& source) {
    if (source.width() <= 0 || source.height() <= 0 || dest.width() <= 0 || dest.height() <= 0)
        return;
    const QRectF on = source.intersected(QRectF(image.rect()));
    if (on.isEmpty()) return;
    const qreal kx = dest.width() / source.width(), ky = dest.height() / source.height();
    const QRectF target(dest.x() + (on.x() - source.x()) * kx, dest.y() + (on.y() - source.y()) * ky,
                        on.width() * kx, on.height() * ky);
    QPainter& p = d.paint();
    p.setRenderHint(QPainter::SmoothPixmapTransform, kx != 1.0 || ky != 1.0);
    p.drawImage(target, image, on);
}
}  // namespace

void Canvas::bitBlt(float x, float y, float w, float h, const Picture& pic, float sx, float sy) {
    if (!pic.empty())
        blit(*impl_, QRectF(px(x), px(y), px(w), px(h)), pic.data()->image,
             QRectF(px(sx), px(sy), px(w), px(h)));
    logOp({DrawOp::Kind::Blit, pic.empty() ? Bytes() : pic.data()->name, x, y, x + w, y + h, 0, 0, {}});
}

void Canvas::stretchBlt(float x, float y, float w, float h, const Picture& pic, float sx, float sy,
                        float sw, float sh) {
    if (!pic.empty()) blit(*impl_, QRectF(x, y, w, h), pic.data()->image, QRectF(sx, sy, sw, sh));
    logOp({DrawOp::Kind::Blit, pic.empty() ? Bytes() : pic.data()->name, x, y, x + w, y + h, 0, 0, {}});
}

void Canvas::setDrawingArea(int left, int top, int right, int bottom) {
    impl_->area = cornersRect(static_cast<float>(left), static_cast<float>(top),
                              static_cast<float>(right), static_cast<float>(bottom));
    if (impl_->painter) impl_->painter->setClipRect(impl_->area);
}

void Canvas::resetDrawingArea() {
    impl_->area = QRect();
    if (impl_->painter) impl_->painter->setClipping(false);
}

std::vector<Bytes> Canvas::textsDrawn() const {
    std::vector<Bytes> texts;
    for (const DrawOp& op : log_)
        if (op.kind == DrawOp::Kind::Text) texts.push_back(op.text);
    return texts;
}

Rgb Canvas::pixel(int x, int y) const {
    const QImage& image = impl_->finishedImage();
    if (!image.valid(x, y)) return {};
    const QRgb c = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
            static_cast<std::uint8_t>(qBlue(c))};
}

}  // namespace rt
