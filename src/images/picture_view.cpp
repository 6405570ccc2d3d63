#include "images/picture_view.hpp"

#include <tuple>

#include "images/picture_kit.hpp"
#include "rt/text.hpp"

namespace images {

ViewSize viewSizeFor(int clientWidth) {
    const int width = std::max(clientWidth, 360);
    // The constant is single precision (a little above 4/3); the quotient is not rounded to single
    // precision before INT, or 360 would give 271.
    constexpr double kRatio = static_cast<double>(1.3333334f);
    return {width, static_cast<int>(width / kRatio + 1.0)};
}

}  // namespace images

namespace {

// The picture stretched over the whole client area, and "path /( W×H )" in its corner.
void drawView(rt::Form& view, const rt::Picture& picture, const rt::Bytes& path) {
    rt::Canvas& c = view.canvas();
    c.stretchBlt(0, 0, static_cast<float>(view.clientWidth()), static_cast<float>(view.clientHeight()), picture, 0, 0,
                 static_cast<float>(picture.width()), static_cast<float>(picture.height()));
    c.setFontSize(12);
    c.setFontItalic(false);
    c.setColor(1, 0);
    c.setPosition(2, 3);
    c.print(path + " /( " + std::to_string(picture.width()) + rt::sj(u8"×") + std::to_string(picture.height()) + " )");
}

rt::PictureSize clientSize(const rt::Form& view) { return {view.clientWidth(), view.clientHeight()}; }

rt::Bytes shownPath(Quorvex& q) {
    const rt::Bytes& no = q.images.SHOWN_IMAGE_NO;
    if (no.size() != 1 || no[0] < '1' || no[0] > '4') return "";
    return rt::trim(q.images.IMAGE_PATH(no[0] - '0'));
}

}  // namespace

// The view opens only on a picture it could load (a JPEG through "test1.bmp", whatever the slot);
// otherwise the box says why and the sheet stays.
void images::viewSlotPicture(Quorvex& q, int n) {
    rt::Form& sheet = *q.images.FORM8;
    sheet.focusSelf();
    const rt::Bytes path = rt::trim(q.images.IMAGE_PATH(n));
    if (path.empty()) return;
    // Made at the size the view opens with: all it draws.
    rt::PictureSize opening;
    if (const rt::FormDef* def = q.rt.findFormDef("form11"))
        std::tie(opening.width, opening.height) = rt::FrameModel::clientSize(*def);
    rt::Picture picture;
    const images::ImageLoad loaded = images::loadImage(q, path, images::slotBmpFile(1), picture, opening);
    if (loaded != images::ImageLoad::Loaded) {
        images::showImageBox(q, &sheet, loaded, path, images::slotBmpFile(1));
        return;
    }
    q.images.SHOWN_IMAGE_NO = std::to_string(n);
    sheet.show(false);
    q.images.FORM11 = q.rt.createWindow("form11");
    rt::Form& view = *q.images.FORM11;
    view.show(true);
    view.setTopmost(true);
    // Kept at the window's size: what is drawn, and all a redraw at that size needs.
    q.images.viewPicture = picture.reducedTo(clientSize(view));
    drawView(view, q.images.viewPicture, path);
}

void FORM11_START(Quorvex& q) { q.images.FORM11->setImeMode(2); }

// The width decides: the height follows at 4:3 and the picture is drawn again, read from its file
// again only when the picture kept is not that file's or too small for the new size.
void FORM11_RESIZE(Quorvex& q) {
    rt::Form& view = *q.images.FORM11;
    const images::ViewSize size = images::viewSizeFor(view.clientWidth());
    view.setClientSize(size.width, size.height);
    rt::Picture& picture = q.images.viewPicture;
    const rt::PictureSize drawnAt = clientSize(view);
    const bool kept = picture.name() == q.images.DRAWN_IMAGE_FILE && picture.sharpAt(drawnAt);
    if (!kept && picture.load(q.images.DRAWN_IMAGE_FILE, drawnAt) != rt::PictureResult::Done) return;
    drawView(view, picture, shownPath(q));
}

// Closing the view brings the sheet back; the close is never refused.
void FORM11_QUERYCLOSE(Quorvex& q, rt::EventArgs&) {
    rt::Form& sheet = *q.images.FORM8;
    sheet.show(true);
    q.rt.destroyWindow(q.images.FORM11);
    q.images.viewPicture.release();
    sheet.activate();
    sheet.enable(true);
    sheet.show(true);
    sheet.setTopmost(true);
}
