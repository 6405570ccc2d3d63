#pragma once
// The Qt side of drawing (QtGui only): the raster behind a window's Canvas, the image behind a
// Picture, the painting of one draw call onto a QPainter, and the mapping of the program's font
// faces to the fonts installed here. Only rt and its view include this.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <optional>
#include <unordered_map>
#include <vector>

#include "rt/canvas.hpp"

namespace rt {

struct Picture::Data {
    QImage image;  // Format_RGB32: the pixels, or a reduced copy of them
    Bytes name;    // resource or file name as the program gave it
    QSize size;    // the picture's own size (the image's when it holds every pixel)
};

// The size a picture of `own` size is held at when it is drawn at `drawnAt`: no side larger than
// it is drawn (a side of 0: that side as it is).
QSize heldSize(QSize own, PictureSize drawnAt);

// The installed family standing in for a font face the program names ("ＭＳ 明朝" -> IPAMincho).
QString fontFamily(const Bytes& face);
// A QFont for a face, size and style; the size means pixels (window drawing) or points.
QFont makeFont(const FontSpec& fontSpec, SizeUnit unit);

// Drawing fonts by their description (pixel sizes), with their metrics and the advances of texts already
// measured: a chart draws the same few fonts and numbers again and again.
class FontCache {
public:
    struct Entry {
        FontSpec description;
        QFont font;
        QFontMetricsF metrics;
        std::unordered_map<Bytes, float> advances;  // of the texts measured in this font
    };
    Entry& entry(const FontSpec& wanted);
    float advance(const FontSpec& wanted, const Bytes& text);

private:
    std::vector<Entry> fonts_;  // the latest fonts, most recent last
};

// Rounds the program's single-precision positions to pixels (halves upwards), as floor(v + 0.5)
// without the library call.
inline int px(float v) {
    const float up = v + 0.5f;
    const int i = static_cast<int>(up);
    return static_cast<float>(i) > up ? i - 1 : i;
}
// The rectangle holding both corners, whichever way round they were given.
QRect cornersRect(float x1, float y1, float x2, float y2);
QColor qcolour(int paletteIndex);
QString qtext(const Bytes& text);
// Glyphs only, the top-left of the text's cell at (x, y), scaled across by scaleX.
void paintText(QPainter& p, const FontCache::Entry& font, float x, float y, const Bytes& text, int paletteIndex,
               float scaleX = 1);
// Copies the part of the source rectangle (in the picture's own pixels) that lies on the picture,
// scaled by the ratio of the destination to the source rectangle; what falls off the picture
// leaves the surface as it was. A reduced copy is drawn from the same part of itself.
void paintPicture(QPainter& p, const QRectF& dest, const Picture::Data& picture, const QRectF& source);

// A window's raster: the draw calls since it was last painted wait in a list and are painted
// onto the image when it is read. A filled box drops the waiting calls whose every pixel it
// covers, so a chart drawn again and again keeps the list short.
class Raster : public DrawBack {
public:
    Raster(int width, int height, int backgroundIndex);
    ~Raster() override;

    float textAdvance(const FontSpec& font, const Bytes& text) override;
    void draw(const DrawOp& op, const DrawArea& area, const Picture* picture) override;

    // The picture with every drawing so far in it.
    const QImage& image();
    // The part of the picture that drawings painted since the last call may have changed (the
    // first call: all of it); every pixel outside it is as it was. Drawings still waiting count
    // once `image()` has painted them.
    QRect takeTouched();
    size_t pending() const { return pending_.size(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // A window resized: the picture takes the new size, keeping what lies inside both sizes; the
    // rest is the background.
    void resize(int width, int height);

private:
    // Every pixel a draw call may change, both corners included, within its clip. A text's reach
    // is first bounded from its length (one em a byte) and measured only when that decides.
    struct Reach {
        int left = 0, top = 0, right = -1, bottom = -1;
        bool exact = true;
    };
    struct Pending {
        DrawOp op;
        QRect clip;                      // null: the whole raster
        std::optional<Picture> picture;  // Blit only
        Reach reach;
    };
    Reach reachOf(const DrawOp& op, const QRect& clip, bool measure);
    void supersede(const QRect& covered);
    void paint(QPainter& p, const Pending& d);

    QImage image_;
    QRect touched_;
    int backgroundIndex_ = 15;
    std::vector<Pending> pending_;
    FontCache fonts_;
};

}  // namespace rt
