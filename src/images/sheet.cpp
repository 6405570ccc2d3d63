/*
 * Copies the image sheet between the examination state and a Sheet value, and trims the paths in
 * both directions. clear stores a default-constructed Sheet.
 */
#include "images/sheet.hpp"

#include "rt/text.hpp"

namespace images {

Sheet Sheet::take(const Quorvex& q) {
    const ImagesState& im = q.images;
    Sheet s;
    s.texts = im.IMAGE_SHEET_TEXT;
    for (int n = 1; n <= 4; ++n) s.paths(n) = rt::trim(im.IMAGE_PATH(n));
    s.comments = im.COMMENT_LINE;
    return s;
}

void Sheet::keep(Quorvex& q) const {
    ImagesState& im = q.images;
    im.IMAGE_SHEET_TEXT = texts;
    for (int n = 1; n <= 4; ++n) im.IMAGE_PATH(n) = rt::trim(paths(n));
    im.COMMENT_LINE = comments;
}

void Sheet::clear(Quorvex& q) { Sheet{}.keep(q); }

}  // namespace images
