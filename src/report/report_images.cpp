// The images of the image sheet on the report (with images only), below the memo band, with
// their two-line captions. One or two images take the two large places in the order they come;
// three or four take one small place per slot.
#include <vector>

#include "images/picture_kit.hpp"
#include "report/report_layout.hpp"
#include "rt/text.hpp"

namespace report {

namespace {

struct ImageLayout {
    float top, step, width, height;  // place p (1-based) has its top at top + step * (p - 1)
    float caption1, caption2;        // caption lines below the place's top
    float points;
    size_t firstLineBytes;
};
constexpr ImageLayout kLargePlaces{4220, 3396, 3400, 2552, 2572, 2748, 14, 34};
constexpr ImageLayout kSmallPlaces{4220, 1696, 1848, 1388, 1408, 1536, 10, 48};
constexpr float kImageX = 4240;

// A picture goes onto the page with at most this many dots an inch of its printed size: as sharp
// as paper shows it, and the document stays small however large the picture file.
constexpr int kPictureDotsPerInch = 300;

// The pixels a place of the layout prints (its size is in thousandths of an inch).
rt::PictureSize printedPixels(const ImageLayout& layout) {
    const auto dots = [](float mils) { return static_cast<int>(mils * kPictureDotsPerInch / 1000); };
    return {dots(layout.width), dots(layout.height)};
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
    // The four slots' pictures, made at the same time (an empty slot makes none, but is the drawn
    // file in its turn). A picture that cannot be drawn (an unsupported type, a missing, empty or
    // unreadable file, a JPEG that fails to convert) leaves its place blank, never an earlier one.
    // Every JPEG is converted into slot 1's BMP in the current folder, the file the picture view
    // uses, before it is drawn.
    std::vector<images::ImageRequest> requests;
    for (int n = 1; n <= 4; ++n)
        requests.push_back({q.images.IMAGE_PATH(n), images::slotBmpFile(1), printedPixels(layout)});
    std::vector<rt::Picture> pictures;
    images::loadImages(q, requests, pictures);
    int running = 0;
    for (int n = 1; n <= 4; ++n) {
        if (rt::trim(q.images.IMAGE_PATH(n)).empty()) continue;
        const int place = large ? ++running : n;
        const float top = layout.top + layout.step * static_cast<float>(place - 1);
        const rt::Picture& picture = pictures[static_cast<size_t>(n - 1)];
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
