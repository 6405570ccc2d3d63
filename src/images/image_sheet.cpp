// The image sheet's opening and what it does until Return.
#include "images/image_sheet.hpp"

#include <functional>
#include <new>
#include <vector>

#include "forms/image_sheet.hpp"
#include "images/line_list.hpp"
#include "images/picture_kit.hpp"
#include "images/sheet_spots.hpp"
#include "program/drawing.hpp"
#include "program/file_error.hpp"
#include "program/unsaved_changes.hpp"
#include "program/windows.hpp"
#include "rt/error.hpp"
#include "rt/text.hpp"

using namespace forms::sheet;

namespace images {

PaintedSpot slotSpot(int n) {
    const SlotCorner c = slotCorner(n);
    const Box frame{c.left, c.top, c.left + kSlotWidth, c.top + kSlotHeight};
    return {frame, frame, frame, 20, false, nullptr, nullptr};
}

void drawSlot(rt::Canvas& c, int n, const rt::Picture& picture, const rt::Bytes& path) {
    const SlotCorner corner = slotCorner(n);
    if (!picture.empty())
        c.stretchBlt(corner.left + 2, corner.top + 2, kSlotPictureSize.width, kSlotPictureSize.height, picture, 0, 0,
                     static_cast<float>(picture.width()), static_cast<float>(picture.height()));
    c.setFontSize(12);
    c.setFontItalic(false);
    draw::text(c, corner.left + kNameDx, corner.top + static_cast<float>(kNameDy[slotRow(n)]),
               rt::shortenCaption(path, 36), 5);
    c.setFontSize(16);
    c.setFontItalic(true);
}

}  // namespace images

namespace {

rt::Form& sheet(Quorvex& q) { return *q.images.FORM8; }

// Each step of the opening stands alone: a step that fails (or finds no memory) is passed over
// and the opening goes on.
void step(const std::function<void()>& action) {
    try {
        action();
    } catch (const rt::Error&) {
    } catch (const std::bad_alloc&) {
    }
}

void paintFace(rt::Form& form) {
    rt::Canvas& c = form.canvas();
    rt::Picture panel;
    if (panel.loadResource("pnel5")) c.stretchBlt(0, 0, 990, 590, panel, 0, 0, 840, 496);
    paintSpot(c, images::kFolderClearSpot);
    draw::font(c, draw::mincho(), 14, false, true);
    draw::shadowed(c, 915, 9, "clear", 0);
    c.setFontItalic(false);
}

void setUpControls(Quorvex& q, rt::Form& form) {
    const auto dress = [&](const char* name, const rt::Bytes& face, float points, const rt::Bytes& text) {
        setControlFace(form.control(name), face, points).setText(text);
    };
    for (int n = 1; n <= 4; ++n) dress(removeButton(n).c_str(), rt::sj(u8"ＭＳ ゴシック"), 12, rt::sj(u8"×"));
    dress("BUTTON173", draw::mincho(), 18, "Return");
    // The comment names whole, however long (the name buttons shorten what they set).
    for (int k = 1; k <= 3; ++k)
        dress(commentNameButton(k).c_str(), draw::mincho(), 16, rt::trim(q.program.COMMENT_NAME(k)));
    for (int n = 1; n <= 4; ++n) dress(viewButton(n).c_str(), draw::mincho(), 8, rt::sj(u8"□"));
    dress("EDIT161", draw::mincho(), 14, rt::trim(q.program.IMAGE_FOLDER));
}

void paintFrames(rt::Form& form) {
    rt::Canvas& c = form.canvas();
    draw::font(c, draw::mincho(), 14, false, true);
    c.box(21, 31, 401, 501, 15);
    c.box(20, 30, 400, 500, 1);
    c.setFontSize(28);
    c.setFontBold(true);
    draw::text(c, 21, 1, "Image", 7);
    draw::text(c, 20, 0, "Image", 0, 0);
    c.setFontBold(false);
    paintSpot(c, images::kFolderSpot);
    c.setFontSize(14);
    draw::shadowed(c, 533, 7, "Image Folder", 0);
    for (int n = 1; n <= 4; ++n) {
        const PaintedSpot slot = images::slotSpot(n);
        drawRaisedFrame(c, slot.panel, false);
        c.setFontSize(16);
        const SlotCorner corner = slotCorner(n);
        draw::shadowed(c, corner.left + static_cast<float>(kColumn[slotColumn(n)].labelDx), corner.top + kLabelDy,
                       "image " + std::to_string(n), 0);
    }
}

// The picture pass: every slot with a path shows its picture and name, the four pictures made at
// the same time. A path that is no picture by its name leaves its slot empty; a file that cannot
// be read shows its name only. No box for those (a stored record may name another machine's
// files); a conversion that cannot be written is reported once. Whatever happens to a picture
// stays in its own slot: the opening goes on.
void drawSlots(Quorvex& q, rt::Form& form) {
    std::vector<int> slots;
    std::vector<images::ImageRequest> requests;
    for (int n = 1; n <= 4; ++n) {
        const rt::Bytes path = rt::trim(q.images.IMAGE_PATH(n));
        if (path.empty()) continue;
        slots.push_back(n);
        requests.push_back({path, images::slotBmpFile(n), images::kSlotPictureSize});
    }
    std::vector<rt::Picture> pictures;
    std::vector<images::ImageLoad> loaded;
    step([&] { loaded = images::loadImages(q, requests, pictures); });
    bool writeFailureShown = false;
    for (size_t i = 0; i < loaded.size(); ++i) {
        step([&] {
            const int n = slots[i];
            if (loaded[i] == images::ImageLoad::Unsupported) return;
            if (loaded[i] == images::ImageLoad::NotWritten && !writeFailureShown) {
                writeFailureShown = true;
                reportFileError(q, images::slotBmpFile(n), &form);
            }
            images::drawSlot(form.canvas(), n, pictures[i], requests[i].path);
        });
    }
}

// The text fill: each edit gets its lines (each without trailing blanks, each ended by CR LF) and
// its change procedure runs once, as a change by the user would run it.
void fillTexts(Quorvex& q, rt::Form& form) {
    for (const SheetText& t : kTexts) {
        rt::Control& e = form.control(t.edit);
        e.setFontName(draw::mincho());
        e.setFontSize(16);
    }
    for (size_t k = 0; k < kTexts.size(); ++k) {
        step([&] {
            const SheetText& t = kTexts[k];
            rt::Bytes text;
            for (int slot = t.firstSlot; slot < t.firstSlot + t.lines; ++slot)
                text += images::trimRight(q.images.IMAGE_SHEET_TEXT(slot)) + "\r\n";
            form.control(t.edit).setText(text);
            images::sheetTextChange(q, static_cast<int>(k) + 1);
        });
    }
}

}  // namespace

void FORM8_START(Quorvex& q) {
    rt::Form& form = sheet(q);
    q.images.SHEET_CHANGE_SNAPSHOT = changeCounterSnapshot(q);
    step([&] { form.setPointer(2); });
    step([&] { paintFace(form); });
    step([&] { setUpControls(q, form); });
    step([&] {
        for (const char* list : {"LIST7", "LIST8", "LIST9", "LIST10", "LIST11", "LIST12", "LIST13"})
            form.control(list).clearItems();
    });
    step([&] { paintFrames(form); });
    drawSlots(q, form);
    fillTexts(q, form);
    step([&] { bringOverMainWindow(q, form); });
    step([&] { form.setPointer(0); });
}

void FORM8_MOUSEMOVE(Quorvex& q, rt::EventArgs& a) {
    rt::Form& form = sheet(q);
    for (int n = 1; n <= 4; ++n) {
        if (images::slotSpot(n).hits(a.x, a.y)) {
            form.setPointerFromFile("XR_SYSTEM\\Hand.cur");
            return;
        }
    }
    form.setPointer(0);
}

void images::sheetTextChange(Quorvex& q, int k) {
    const SheetText& t = kTexts[static_cast<size_t>(k - 1)];
    rt::Form& form = sheet(q);
    LINE_LIST_FILL(q, form.control(t.edit), form.control(t.list));
}

void images::sheetTextFocus(Quorvex& q, int) { sheet(q).setImeMode(4); }
void EDIT161_SETFOCUS(Quorvex& q) { sheet(q).setImeMode(2); }

void images::removeSlotPicture(Quorvex& q, int n) {
    rt::Form& form = sheet(q);
    form.focusSelf();
    if (rt::trim(q.images.IMAGE_PATH(n)).empty()) return;
    const int answer = q.rt.messageBox(&form, "DELETE", rt::sj(u8"この画像を削除してよろしいですか ?     "),
                                       rt::box::YesNo, rt::box::IconInformation);
    if (answer != rt::box::AnsYes) return;
    q.images.IMAGE_PATH(n).clear();
    // A removal is a change of the examination: it must not be lost unasked.
    countChange(q);
    const Box inside = inset(images::slotSpot(n).panel, 1);
    form.canvas().filledBox(inside.left, inside.top, inside.right, inside.bottom, 14, 14);
}

void BUTTON173_ON(Quorvex& q) {
    rt::Form& form = sheet(q);
    form.setImeMode(2);
    form.control("EDIT162").setFocus();
    for (const SheetText& t : kTexts) {
        const std::vector<rt::Bytes> lines = images::linesOf(form.control(t.list), t.lines);
        for (int k = 0; k < t.lines; ++k) q.images.IMAGE_SHEET_TEXT(t.firstSlot + k) = lines[static_cast<size_t>(k)];
    }
    restoreChangeCounter(q, q.images.SHEET_CHANGE_SNAPSHOT, 7);
    closeIntoMainWindow(q, q.images.FORM8, KeyField::Focused);
}
