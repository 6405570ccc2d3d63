// The image sheet's painted spots: "clear" and "Image Folder" set the folder the file chooser
// starts in; a press inside a slot picks the picture for it.
#include "images/slot_pick.hpp"

#include "images/image_sheet.hpp"
#include "images/picture_kit.hpp"
#include "images/sheet_spots.hpp"
#include "program/facility_record.hpp"
#include "program/unsaved_changes.hpp"
#include "rt/text.hpp"

namespace {

constexpr size_t kLongestPath = 49;    // IMAGE_PATH is stored in a 50-byte field
constexpr size_t kLongestFolder = 99;  // IMAGE_FOLDER in a 100-byte field

// The spot's pressed look on the sheet.
void pressSpot(Quorvex& q, rt::Canvas& c, const PaintedSpot& spot) {
    PRESS_LOOK(q, c, spot.pressFrame, spot.waitTicks, spot.rightFirst);
}

void showFolder(Quorvex& q, rt::Form& form, const rt::Bytes& folder) {
    q.program.IMAGE_FOLDER = folder;
    form.control("EDIT161").setText(folder);
    // Stored at once; on failure the box says so and the folder stays in use for this run.
    saveFacilityRecord(q);
}

void IMAGE_FOLDER_CLEAR(Quorvex& q, rt::Form& form) {
    pressSpot(q, form.canvas(), images::kFolderClearSpot);
    if (!rt::trim(form.control("EDIT161").text()).empty()) {
        const int answer = q.rt.messageBox(
            &form, "image folder clear",
            rt::sj(u8"イメージ・フォルダのファイル・ディスクリプタを初期化します。        "), rt::box::OkCancel,
            rt::box::IconInformation);
        if (answer != rt::box::AnsCancel) showFolder(q, form, "");
    }
    form.focusSelf();
}

void IMAGE_FOLDER_BROWSE(Quorvex& q, rt::Form& form) {
    pressSpot(q, form.canvas(), images::kFolderSpot);
    const std::optional<rt::Bytes> chosen = q.rt.dialogs().browseFolder(&form);
    if (!chosen) return;
    if (*chosen == rt::kNameNotRepresentable) {
        q.rt.messageBox(&form, "BAD FILENAME", rt::sj(u8"フォルダ名に使用できない文字が含まれています。"), rt::box::Ok,
                        rt::box::IconInformation);
        return;
    }
    const rt::Bytes folder = rt::trim(*chosen);
    if (folder.empty()) return;
    if (folder.size() > kLongestFolder) {
        q.rt.messageBox(&form, "BAD FILENAME",
                        rt::sj(u8"フォルダのディスクリプタが長すぎます。\r\n短いディスクリプタでどうぞ。      "),
                        rt::box::Ok, rt::box::IconInformation);
        return;
    }
    showFolder(q, form, folder);
}

// A pick counts only when its picture is drawn: a refused file leaves the slot, its path and the
// counter as they were, and its box says why.
void pickPicture(Quorvex& q, rt::Form& form, int n, const rt::Bytes& startFolder) {
    pressSpot(q, form.canvas(), images::slotSpot(n));
    const std::optional<rt::Bytes> chosen = q.rt.dialogs().openFile(
        &form, rt::sj(u8"ファイルのオープン"), startFolder,
        rt::sj(u8"JPG_画像ファイル(*.JPG,*.jpg,*.JPEG,*.jpeg,*.bmp,*.BMP);すべてのファイル(*.*)"));
    if (!chosen) return;
    if (*chosen == rt::kNameNotRepresentable) {
        images::showUnrepresentableFileBox(q, &form);
        return;
    }
    const rt::Bytes path = rt::trim(*chosen);
    if (path.empty()) return;
    if (path.size() > kLongestPath) {
        q.rt.messageBox(
            &form, "bad filename",
            rt::sj(u8"ファイルディスクリプタが長すぎます。\r\n短いファイルディスクリプタで登録して下さい。     "
                   u8"\r\nこのファイルは登録できません。"),
            rt::box::Ok, rt::box::IconInformation);
        return;
    }
    rt::Picture picture;
    const images::ImageLoad loaded = images::loadImage(q, path, images::slotBmpFile(n), picture,
                                                       images::kSlotPictureSize);
    if (loaded != images::ImageLoad::Loaded) {
        images::showImageBox(q, &form, loaded, path, images::slotBmpFile(n));
        return;
    }
    countChange(q);
    q.images.IMAGE_PATH(n) = path;
    images::drawSlot(form.canvas(), n, picture, path);
}

}  // namespace

void FORM8_MOUSEDOWN(Quorvex& q, rt::EventArgs& a) {
    rt::Form& form = *q.images.FORM8;
    rt::Control& folderField = form.control("EDIT161");
    folderField.setFontName(rt::sj(u8"ＭＳ 明朝"));
    folderField.setFontSize(14);
    if (images::kFolderClearSpot.hits(a.x, a.y)) {
        IMAGE_FOLDER_CLEAR(q, form);
        return;
    }
    // The chooser starts in the image folder ("\" appended even to a folder ending in one), or in
    // the settings folder when none is set.
    const rt::Bytes folder = rt::trim(q.program.IMAGE_FOLDER);
    const rt::Bytes startFolder = folder.empty() ? rt::Bytes("XR_SYSTEM\\") : folder + "\\";
    if (images::kFolderSpot.hits(a.x, a.y)) {
        IMAGE_FOLDER_BROWSE(q, form);
        return;
    }
    for (int n = 1; n <= 4; ++n) {
        if (!images::slotSpot(n).hits(a.x, a.y)) continue;
        pickPicture(q, form, n, startFolder);
        return;
    }
}
