// The images of the image sheet on the report (with images only), below the memo band, with
// their two-line captions. One or two images take the two large places in the order they come;
// three or four take one small place per slot.
#include "report/report_layout.hpp"
#include "rt/error.hpp"
#include "rt/picture_convert.hpp"
#include "rt/text.hpp"

namespace report {

namespace {

// Every JPEG of the report is converted into this file in the current folder before it is drawn.
const char* const kConvertedJpeg = "test1.bmp";

struct ImageLayout {
    float top, step, width, height;  // place p (1-based) has its top at top + step * (p - 1)
    float caption1, caption2;        // caption lines below the place's top
    float points;
    size_t firstLineBytes;
};
constexpr ImageLayout kLargePlaces{4220, 3396, 3400, 2552, 2572, 2748, 14, 34};
constexpr ImageLayout kSmallPlaces{4220, 1696, 1848, 1388, 1408, 1536, 10, 48};
constexpr float kImageX = 4240;

enum class ImageKind { Jpeg, Bitmap, Unsupported };

// By the path's text, letter case as written, anywhere in the path.
ImageKind imageKind(const rt::Bytes& path) {
    for (const char* ext : {".jpg", ".JPG", ".JPEG", ".jpeg"})
        if (rt::instr(1, path, ext) > 0) return ImageKind::Jpeg;
    for (const char* ext : {".BMP", ".bmp"})
        if (rt::instr(1, path, ext) > 0) return ImageKind::Bitmap;
    return ImageKind::Unsupported;
}

// The picture of a slot (its path taken by value: the drawn file changes on the way), or an empty one when its file is not a picture we can read: that
// place then stays blank, and no earlier picture stands in for it.
rt::Picture slotPicture(Quorvex& q, rt::Bytes path) {
    rt::Picture picture;
    switch (imageKind(path)) {
    case ImageKind::Unsupported: return picture;
    case ImageKind::Jpeg: {
        bool converted = true;
        try {
            rt::convertToBmp(path, kConvertedJpeg);
        } catch (const rt::Error&) {
            converted = false;
        }
        q.images.DRAWN_IMAGE_FILE = kConvertedJpeg;
        if (!converted) return picture;
        break;
    }
    case ImageKind::Bitmap:
        // Only a regular file whose header shows a picture of a size we take is decoded.
        try {
            const rt::PictureSize size = rt::pictureFileSize(path);
            if (size.width > rt::kMaxPictureSide || size.height > rt::kMaxPictureSide ||
                static_cast<long long>(size.width) * size.height > rt::kMaxPicturePixels)
                return picture;
        } catch (const rt::Error&) {
            return picture;
        }
        break;
    }
    if (!picture.loadFile(q.images.DRAWN_IMAGE_FILE)) return rt::Picture();
    return picture;
}

}  // namespace

void drawImages(Quorvex& q, rt::Page& page) {
    page.setFontSize(12);
    page.setFontName(gothic());
    drawMemoBand(page);
    page.setColor(kTextWhite);
    textAt(page, 4280, 4000, "memo");
    page.setFontName(gothic());
    page.setFontSize(10);
    page.setColor(kTextBlack);

    int filled = 0;
    for (int n = 1; n <= 4; ++n) filled += rt::trim(q.images.IMAGE_PATH(n)).empty() ? 0 : 1;
    const bool large = filled <= 2;
    const ImageLayout& layout = large ? kLargePlaces : kSmallPlaces;
    page.setFontSize(layout.points);
    int running = 0;
    for (int n = 1; n <= 4; ++n) {
        q.images.DRAWN_IMAGE_FILE = rt::trim(q.images.IMAGE_PATH(n));
        if (q.images.DRAWN_IMAGE_FILE.empty()) continue;
        const int place = large ? ++running : n;
        const float top = layout.top + layout.step * static_cast<float>(place - 1);
        const rt::Picture picture = slotPicture(q, q.images.DRAWN_IMAGE_FILE);
        if (!picture.empty())
            page.stretchBlt(kImageX, top, layout.width, layout.height, picture, 0, 0,
                            static_cast<float>(picture.width()), static_cast<float>(picture.height()));
        // The two caption texts joined; a character that straddles the first line's end moves
        // to the second line.
        const rt::Bytes caption = q.images.IMAGE_SHEET_TEXT(2 * n - 1) + q.images.IMAGE_SHEET_TEXT(2 * n);
        const rt::Bytes first = rt::cutAtCharBoundary(caption, layout.firstLineBytes);
        textAt(page, kImageX, top + layout.caption1, first);
        textAt(page, kImageX, top + layout.caption2, caption.substr(first.size()));
    }
}

}  // namespace report
