// The key window's opening, its CANCEL and the way back to the main window.
#include "keys/key_window.hpp"

#include <array>

#include "forms/item_controls.hpp"
#include "forms/key_window.hpp"
#include "program/drawing.hpp"
#include "program/kisodata_file.hpp"
#include "program/windows.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

using namespace forms;

namespace {

// The definition's italic stays.
const std::array<ControlCaption, 2> kCaptions = {
    {{kKeyCancelButton, 18, u8"CANCEL"}, {kKeyRecordButton, 18, u8"RECORD"}}};

constexpr size_t kLabelBytes = 7;

void captionKeyWindow(rt::Form& form) {
    captionControls(form, kCaptions);
    for (int n = kFirstKeyField; n <= kLastKeyField; ++n) setMinchoFace(form.control(editName(n)), 16);
}

// The title (its shadow two pixels off), the item labels, the column headers and the note.
void drawTexts(Quorvex& q, rt::Canvas& c) {
    const rt::Bytes title = "keyboard";
    draw::font(c, draw::mincho(), 32, true, true);
    draw::text(c, 292, 5, title, 7);
    draw::text(c, 290, 3, title, 0, 0);

    c.setFontSize(18);
    c.setFontBold(false);
    for (int i = 1; i <= kKeyItems; ++i) {
        const keys::ItemLabel label = keys::itemLabel(kisodata::itemName(q.program, i), i);
        draw::shadowed(c, static_cast<float>(itemLabelX(i)), static_cast<float>(itemLabelY(i)), label.text, 0,
                       label.named ? 4 : 0);
    }

    c.setFontItalic(false);
    const rt::Bytes header = rt::sj(u8"＋  －");
    for (int x : kColumnHeaderX) draw::shadowed(c, static_cast<float>(x), kColumnHeaderY, header, 0);

    c.setFontSize(16);
    draw::shadowed(c, 30, 299, rt::sj(u8"　* 各アイテムに対応するキーを入力して下さい。 "), 0);
}

// Each field shows its key as it stands in the key table; the program's writes into the
// multi-line fields raise no change, so nothing is trimmed or moved on here.
void fillKeyFields(Quorvex& q, rt::Form& form) {
    for (int n = kFirstKeyField; n <= kLastKeyField; ++n) {
        const KeyFieldPlace p = keyFieldPlace(n);
        form.control(editName(n)).setText(p.subtract ? q.keys.SUBTRACT_KEY(p.item) : q.keys.ADD_KEY(p.item));
    }
}

}  // namespace

namespace keys {

ItemLabel itemLabel(const rt::Bytes& name, int item) {
    const rt::Bytes trimmed = rt::trim(name);
    if (trimmed.empty()) return {rt::Bytes(item < 10 ? "ITEM_0" : "ITEM_") + rt::str(item), false};
    return {rt::cutAtCharBoundary(trimmed, kLabelBytes), true};
}

void closeKeyWindow(Quorvex& q) {
    if (rt::Form* form = q.keys.FORM4) form->control(editName(addKeyField(1))).setFocus();
    closeIntoMainWindow(q, q.keys.FORM4, KeyField::Focused);
}

}  // namespace keys

void FORM4_START(Quorvex& q) {
    rt::Form& form = *q.keys.FORM4;
    form.setPointer(2);
    form.setImeMode(2);
    captionKeyWindow(form);
    drawTexts(q, form.canvas());
    fillKeyFields(q, form);
    bringOverMainWindow(q, form);
    form.setPointer(0);
}

void BUTTON161_ON(Quorvex& q) {
    q.keys.FORM4->setImeMode(2);
    keys::closeKeyWindow(q);
}
