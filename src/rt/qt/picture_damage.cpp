/*
 * Reports which parts of a picture changed since the last call by comparing it against a kept
 * copy, row by row, inside the caller's rectangle. Unchanged rows end a band. Consecutive changed
 * rows are merged into one rectangle spanning all their differing columns. The copy is updated as
 * each row is compared.
 */
#include "rt/qt/picture_damage.hpp"

#include <cstring>

namespace rt::qt {

namespace {

// First and last column (inclusive) where two rows of 32-bit pixels differ, between columns
// `from` and `to`.
QRect differingColumns(const QRgb* a, const QRgb* b, int from, int to, int row) {
    int left = from;
    while (left < to && a[left] == b[left]) ++left;
    int right = to;
    while (right > left && a[right] == b[right]) --right;
    return QRect(left, row, right - left + 1, 1);
}

}  // namespace

QRegion PictureDamage::changedSince(const QImage& picture, const QRect& within) {
    // Every row is then read as 32-bit pixels, whatever format the picture has, so the byte and
    // pixel comparisons below agree.
    const QImage current = picture.convertToFormat(QImage::Format_RGB32);
    // The first call (the kept copy is null) and any resize return the whole picture.
    if (shown_.size() != current.size()) {
        shown_ = current.copy();
        return QRegion(current.rect());
    }
    QRegion changed;
    const QRect area = within & current.rect();
    if (area.isEmpty()) return changed;
    const int from = area.left(), to = area.right();
    const auto spanBytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    QRect band;  // a run of changed rows, as one rectangle
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(current.constScanLine(y));
        auto* before = reinterpret_cast<QRgb*>(shown_.scanLine(y));
        if (std::memcmp(now + from, before + from, spanBytes) == 0) {
            if (!band.isNull()) changed += band;
            band = QRect();
            continue;
        }
        // For example, if row 10 differs in columns 3–5 and row 11 in columns 4–8, the band
        // becomes x 3..8, y 10..11.
        band = band.isNull() ? differingColumns(now, before, from, to, y)
                             : band.united(differingColumns(now, before, from, to, y));
        // Only the compared span is refreshed; pixels of the copy outside `within` keep their old
        // values.
        std::memcpy(before + from, now + from, spanBytes);
    }
    if (!band.isNull()) changed += band;
    return changed;
}

}  // namespace rt::qt
