#pragma once
// What changed in a form's picture since the view last showed it, so that a window repaints only
// that (a counted key redraws a badge and a few chart boxes; repainting the whole window and
// every control on it would cost several milliseconds per key).
#include <QImage>
#include <QRegion>

namespace rt::qt {

class PictureDamage {
public:
    // The parts of `picture` that differ from the copy last taken; takes a copy of `picture`.
    // The first call, and a picture of another size, give the whole picture. Only `within` is
    // compared: the caller knows that nothing outside it changed.
    QRegion changedSince(const QImage& picture, const QRect& within);

private:
    QImage shown_;
};

}  // namespace rt::qt
