#pragma once
// The picture benchmarks' own parts. A photograph-like JPEG, made here (never taken from
// elsewhere): a colour gradient with fine grain over every pixel, saved at quality 90. The grain
// gives the file the size and the decoding work of a camera's picture (a smooth picture decodes
// several times faster). The same seed gives the same file. And one conversion of such a picture
// as a pick makes it, timed, the yardstick the other picture benchmarks are read against.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "images/image_sheet.hpp"
#include "rt/picture_convert.hpp"

namespace bench_support {

inline bool makePhotoJpeg(const std::string& path, int width = 4000, int height = 3000) {
    QImage picture(width, height, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        QLinearGradient g(0, 0, width, height);
        g.setColorAt(0, Qt::darkRed);
        g.setColorAt(0.5, Qt::yellow);
        g.setColorAt(1, Qt::darkBlue);
        p.fillRect(picture.rect(), g);
    }
    std::uint32_t seed = 7;
    const auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>((seed >> 24) % 33) - 16;
            const QRgb c = row[x];
            row[x] = qRgb(clamp(qRed(c) + grain), clamp(qGreen(c) + grain), clamp(qBlue(c) + grain));
        }
    }
    return picture.save(QString::fromStdString(path), "JPEG", 90);
}

inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One conversion of the JPEG `source` into `bmpFile` as a pick makes it: the BMP file written and
// the picture handed over at the size of a slot's picture. Any result but Done skips the benchmark
// with an error (false).
inline bool convertAsAPick(benchmark::State& state, const rt::Bytes& source, const rt::Bytes& bmpFile) {
    std::vector<rt::Picture> made;
    const rt::PictureResult result =
        rt::preparePictures({rt::PictureJob{source, bmpFile, images::kSlotPictureSize}}, made).front();
    if (result == rt::PictureResult::Done) return true;
    state.SkipWithError("the conversion failed");
    return false;
}

// The same conversion timed on its own: its milliseconds (0 when it failed and skipped the
// benchmark).
inline double conversionMs(benchmark::State& state, const rt::Bytes& source, const rt::Bytes& bmpFile) {
    const auto start = std::chrono::steady_clock::now();
    const bool done = convertAsAPick(state, source, bmpFile);
    const double ms = msSince(start);
    return done ? ms : 0;
}

}  // namespace bench_support
