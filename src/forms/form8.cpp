// FORM8: the image sheet, four picture slots with two-line captions and three named comments.
#include <string>

#include "forms/faces.hpp"
#include "forms/forms.hpp"
#include "forms/image_sheet.hpp"

namespace forms {

namespace {

// Joins the prefix and the decimal number, so ("LIST", 7) gives "LIST7".
std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// A multi-line text edit: lines never wrap, the view follows the caret both ways.
rt::ControlDef textEdit(const char* name, int x, int y, int w, int h) {
    rt::ControlDef d = edit(name, x, y, w, h);
    d.multiLine = true;
    d.vScroll = true;
    d.hScroll = true;
    d.font = {mincho(), 14};
    return d;
}

// kTexts pairs each text edit with one of these 301 x 20 lists as its line list; they stay
// invisible and out of the Tab order.
rt::ControlDef hiddenList(const char* name, int x, int y) {
    rt::ControlDef d = placed(name, rt::Kind::ListBox, x, y, 301, 20, "");
    d.visible = false;
    d.tabStop = false;
    return d;
}

rt::ControlDef sheetButton(const std::string& name, int x, int y, int w, int h) {
    rt::ControlDef d = button(name.c_str(), x, y, w, h, "");
    d.font = {mincho(), 14};
    return d;
}

}  // namespace

const rt::FormDef& form8() {
    // The lambda runs once, on the first call; every later call returns the same definition.
    static const rt::FormDef def = [] {
        using namespace sheet;
        rt::FormDef d = window("FORM8", "Quorvex_Image", 978, 585, {mincho(), 16});
        d.systemMenu = false;  // no close box: Return is the way back
        d.topmost = true;
        for (int n = 1; n <= 4; ++n) {
            const SlotCorner c = slotCorner(n);
            // kTexts[0..3] gives EDIT157..EDIT160, one per slot. For slot 3 (column 0, row 1) the
            // corner is (420, 289), so its caption edit stands at (420, 497).
            d.controls.push_back(textEdit(kTexts[n - 1].edit,
                                          static_cast<int>(c.left) + kColumn[slotColumn(n)].captionEditDx,
                                          static_cast<int>(c.top) + kCaptionEditDy, 252, 42));
        }
        d.controls.push_back(sheetButton("BUTTON173", 21, 511, 385, 28));
        rt::ControlDef folder = edit("EDIT161", 637, 7, 266, 18);
        folder.readOnly = true;
        folder.font = {mincho(), 14};
        d.controls.push_back(folder);
        d.controls.push_back(textEdit("EDIT162", 35, 70, 350, 154));
        d.controls.push_back(textEdit("EDIT163", 35, 266, 350, 91));
        d.controls.push_back(textEdit("EDIT164", 35, 399, 350, 91));
        // The comment names, each above its comment.
        const int nameTop[] = {42, 238, 371};
        // BUTTON174..BUTTON176 each sit 28 pixels above their comment edit, whose tops are 70, 266
        // and 399.
        for (int k = 0; k < 3; ++k)
            d.controls.push_back(sheetButton(commentNameButton(k + 1), 35, nameTop[k], 350, 28));
        // "×" (remove) then "□" (view) of each slot.
        for (const bool view : {false, true}) {
            for (int n = 1; n <= 4; ++n) {
                const SlotCorner c = slotCorner(n);
                // For slot 2 (column 1) the corner is (690, 30), so "□" lands at x 917, "×" at
                // 931, both at y 217.
                const int x = static_cast<int>(c.left) + kColumn[slotColumn(n)].viewButtonDx +
                              (view ? 0 : kRemoveButtonDx);
                d.controls.push_back(sheetButton(view ? viewButton(n) : removeButton(n), x,
                                                 static_cast<int>(c.top) + kButtonDy, 14, 14));
            }
        }
        // LIST7..LIST9 are the line lists of the three comment edits; the next loop makes
        // LIST10..LIST13 for the caption edits.
        for (int k = 0; k < 3; ++k) d.controls.push_back(hiddenList(numbered("LIST", 7 + k).c_str(), 434, 49 + 28 * k));
        for (int k = 0; k < 4; ++k)
            d.controls.push_back(hiddenList(numbered("LIST", 10 + k).c_str(), 420, 287 + 28 * k));
        return d;
    }();
    return def;
}

}  // namespace forms
