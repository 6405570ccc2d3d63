#pragma once
// A photograph-like JPEG for the picture benchmarks, made here (never taken from elsewhere): a
// colour gradient with fine grain over every pixel, saved at quality 90. The grain gives the file
// the size and the decoding work of a camera's picture (a smooth picture decodes several times
// faster). The same seed gives the same file.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <string>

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

}  // namespace bench_support
