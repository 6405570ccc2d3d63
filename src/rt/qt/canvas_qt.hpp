#pragma once
// The Qt side of the drawing surface: the raster behind a Canvas and a Picture, and the mapping of
// the program's font faces to the fonts installed here. Only rt and rt/qt include this.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <memory>

#include "rt/canvas.hpp"

namespace rt {

struct Picture::Data {
    QImage image;  // Format_RGB32
    Bytes name;    // resource or file name as the program gave it
};

struct Canvas::Impl {
    QImage image;                       // Format_RGB32, the window's persistent picture
    std::unique_ptr<QPainter> painter;  // open while drawing goes on; ended before the image is read
    FontSpec font;
    int textColour = 0;
    float posX = 0, posY = 0;
    QRect area;                         // drawing area; null = the whole surface

    // The QFont of a drawing font, kept for the next text in the same font.
    const QFont& qfont(const FontSpec& fontSpec);
    FontSpec cachedSpec;
    QFont cachedFont;
    bool fontCached = false;

    // The painter, opened on first use with the drawing area applied.
    QPainter& paint();
    // The picture with every drawing so far in it.
    const QImage& finishedImage();
};

// The installed family standing in for a face of the original platform ("ＭＳ 明朝" -> IPAMincho).
QString fontFamily(const Bytes& face);
// A QFont for a face, size and style; the size means pixels (window drawing) or points.
QFont makeFont(const FontSpec& fontSpec, SizeUnit unit);

}  // namespace rt
