#include "rt/qt/picture_damage.hpp"

#include <cstring>

namespace rt::qt {

namespace {

// First and last column (inclusive) where two rows of 32-bit pixels differ.
QRect differingColumns(const QRgb* a, const QRgb* b, int width, int row) {
    int left = 0;
    while (left < width && a[left] == b[left]) ++left;
    int right = width - 1;
    while (right > left && a[right] == b[right]) --right;
    return QRect(left, row, right - left + 1, 1);
}

}  // namespace

QRegion PictureDamage::changedSince(const QImage& picture) {
    const QImage current = picture.convertToFormat(QImage::Format_RGB32);
    if (shown_.size() != current.size()) {
        shown_ = current.copy();
        return QRegion(current.rect());
    }
    QRegion changed;
    const int width = current.width();
    const auto rowBytes = static_cast<size_t>(width) * sizeof(QRgb);
    QRect band;  // a run of changed rows, as one rectangle
    for (int y = 0; y < current.height(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(current.constScanLine(y));
        auto* before = reinterpret_cast<QRgb*>(shown_.scanLine(y));
        if (std::memcmp(now, before, rowBytes) == 0) {
            if (!band.isNull()) changed += band;
            band = QRect();
            continue;
        }
        band = band.isNull() ? differingColumns(now, before, width, y)
                             : band.united(differingColumns(now, before, width, y));
        std::memcpy(before, now, rowBytes);
    }
    if (!band.isNull()) changed += band;
    return changed;
}

}  // namespace rt::qt
