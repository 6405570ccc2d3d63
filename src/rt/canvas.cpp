#include "rt/canvas.hpp"

#include <QByteArray>
#include <QResource>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>

#include "rt/gui_init.hpp"
#include "rt/identity.hpp"
#include "rt/raster.hpp"
#include "rt/text.hpp"

namespace rt {

namespace {

constexpr std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},
    {128, 128, 128},
    {0, 0, 128},
    {0, 0, 255},
    {128, 0, 0},
    {255, 0, 0},
    {128, 0, 128},
    {255, 0, 255},
    {0, 128, 0},
    {0, 255, 0},
    {0, 128, 128},
    {0, 255, 255},
    {128, 128, 0},
    {255, 255, 0},
    {192, 192, 192},
    {255, 255, 255},
}};

// Font faces the program names and the installed families that stand in for them, compared
// without blanks (half- or full-width) and without regard to ASCII case. FIXEDSYS is a
// fixed-pitch face: its half-width glyphs are half as wide as the full-width ones.
struct FaceMapping {
    std::u8string_view face;
    const char* family;
};
constexpr FaceMapping kFaces[] = {
    {u8"ＭＳ明朝", "IPAMincho"},    {u8"ＭＳゴシック", "IPAGothic"}, {u8"ＭＳＰゴシック", "IPAPGothic"},
    {u8"ＭＳＰ明朝", "IPAPMincho"}, {u8"FIXEDSYS", "IPAGothic"},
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

// A picture baked at build time (resources/baker/bake_artwork.cpp) at the resource `path`:
// "QVART1\0\0", its width, height and pixel format as little-endian 32-bit numbers, four zero
// bytes, then its rows of 32-bit pixels. The pixels are drawn where they lie in the program (an
// uncompressed resource), copied only when they do not lie at a 4-byte boundary. A null image when
// there is no such resource or it is not one of these.
QImage bakedPicture(const std::string& path) {
    constexpr qint64 kHeader = 24;
    const QResource resource(QString::fromStdString(path));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
    const uchar* data = resource.data();
    if (!data || resource.size() < kHeader || std::memcmp(data, "QVART1\0\0", 8) != 0) return {};
    const auto number = [&](int at) { return qFromLittleEndian<quint32>(data + at); };
    const quint32 width = number(8), height = number(12), format = number(16);
    if (format != QImage::Format_RGB32 || width == 0 || height == 0 || width > 32767 || height > 32767 ||
        resource.size() - kHeader != static_cast<qint64>(width) * height * 4)
        return {};
    const uchar* pixels = data + kHeader;
    const QImage image(pixels, static_cast<int>(width), static_cast<int>(height), static_cast<qsizetype>(width) * 4,
                       QImage::Format_RGB32);
    return reinterpret_cast<std::uintptr_t>(pixels) % 4 == 0 ? image : image.copy();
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
    if (unit == SizeUnit::Pixels) f.setPixelSize(std::max(1, px(fontSpec.size > 0 ? fontSpec.size : 12)));
    else f.setPointSizeF(fontSpec.size > 0 ? fontSpec.size : 9);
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
    // The program's own pictures never change while it runs: each is decoded once and shared
    // (a window's backdrop is otherwise decoded again at every opening).
    // Its pixels baked at build time are taken first; a picture without them is decoded.
    static std::map<std::string, QImage> decoded;
    const std::string path = identity().resourceRoot + "/pictures/" + lower;
    auto found = decoded.find(path);
    if (found == decoded.end()) {
        QImage image = bakedPicture(identity().resourceRoot + "/baked/" + lower);
        if (image.isNull()) image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) return false;
        found = decoded.emplace(path, image).first;
    }
    d_ = std::make_shared<Data>(Data{found->second, name, found->second.size()});
    return true;
}

// Picture::load is the picture files' own (rt/picture_convert.cpp).

void Picture::release() { d_ = std::make_shared<Data>(); }

bool Picture::empty() const { return !d_ || d_->image.isNull(); }
int Picture::width() const { return empty() ? 0 : d_->size.width(); }
int Picture::height() const { return empty() ? 0 : d_->size.height(); }
bool Picture::sharpAt(PictureSize drawnAt) const {
    if (empty()) return false;
    const QSize held = d_->image.size(), wanted = heldSize(d_->size, drawnAt);
    return held.width() >= wanted.width() && held.height() >= wanted.height();
}
const Bytes& Picture::name() const {
    static const Bytes none;
    return empty() ? none : d_->name;
}

// ---- Canvas --------------------------------------------------------------------------------------

namespace {
std::unique_ptr<DrawBack> newRaster(int width, int height, int backgroundIndex) {
    return std::make_unique<Raster>(width, height, backgroundIndex);
}
}  // namespace

Canvas::Canvas(int width, int height, int backgroundIndex, FontSpec font)
    : Surface(newRaster(width, height, backgroundIndex), std::move(font)), raster_(static_cast<Raster*>(&back())) {}

Canvas::~Canvas() = default;

int Canvas::width() const { return raster_->width(); }
int Canvas::height() const { return raster_->height(); }
void Canvas::resize(int width, int height) { raster_->resize(width, height); }
size_t Canvas::pendingDraws() const { return raster_->pending(); }

Rgb Canvas::pixel(int x, int y) const {
    const QImage& image = raster_->image();
    if (!image.valid(x, y)) return {};
    const QRgb c = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
            static_cast<std::uint8_t>(qBlue(c))};
}

}  // namespace rt
