// The key-capture field's focus: its return after every action, the "Keyboard on" badge, and the
// focus procedures of the display and entry fields.
#include "counting/count_steps.hpp"
#include "counting/counting_procedures.hpp"
#include "counting/focus.hpp"
#include "program/drawing.hpp"

namespace {

constexpr float kBadgeLeft = 854, kBadgeTop = 678, kBadgeRight = 980, kBadgeBottom = 704;
const char* const kBadgeText = "Keyboard on";

// Italic, 20 high, not bold; the face stays the main window's. A colour-7 shadow, then the face.
void badgeText(rt::Canvas& c, int faceColour, int faceMode) {
    c.setFontItalic(true);
    c.setFontSize(20);
    c.setFontBold(false);
    draw::shadowed(c, 861, 680, kBadgeText, faceColour, faceMode);
}

// The frame: an outline, then its bottom and right edges in the second colour.
void badgeFrame(rt::Canvas& c, int outline, int edges) {
    c.box(kBadgeLeft, kBadgeTop, kBadgeRight, kBadgeBottom, outline);
    c.line(kBadgeLeft, kBadgeBottom, kBadgeRight, kBadgeBottom, edges);
    c.line(kBadgeRight, kBadgeTop, kBadgeRight, kBadgeBottom, edges);
}

rt::Canvas& mainCanvas(Quorvex& q) { return q.shell.MAINFORM->canvas(); }

}  // namespace

void drawKeyboardBadgeOn(rt::Canvas& canvas) {
    badgeText(canvas, 1, 4);
    badgeFrame(canvas, 0, 15);
}

void drawKeyboardBadgeOff(rt::Canvas& canvas) {
    badgeText(canvas, 0, 0);
    badgeFrame(canvas, 15, 0);
    badgeFrame(canvas, 15, 0);
}

void EDI7_FOCUSIDOU(Quorvex& q) {
    rt::Control& key = *q.counting.bound.key;
    q.counting.KEYBOARD_MODE = 1;
    key.setText("");
    key.setFocus();
    drawKeyboardBadgeOn(mainCanvas(q));
}

void EDIT7_SETFOCUS(Quorvex& q) { q.shell.MAINFORM->setImeMode(2); }

void EDIT7_KILLFOCUS(Quorvex& q) {
    CountingState& c = q.counting;
    c.KEYBOARD_MODE = 0;
    drawKeyboardBadgeOff(mainCanvas(q));
    if (c.REFOCUS_REQUEST == 1) EDI7_FOCUSIDOU(q);
    c.REFOCUS_REQUEST = 0;
}

void MAINFORM_DBLCLICK(Quorvex& q) { q.counting.REFOCUS_REQUEST = 1; }

void MAINFORM_RESIZE(Quorvex& q) { EDI7_FOCUSIDOU(q); }

// The display fields (percentages, group sums, total) hand the focus straight back to the
// key-capture field; KEYBOARD_MODE stays as it is, so F1 still answers.
void displayFieldFocusGuard(Quorvex& q) {
    rt::Control& key = *q.counting.bound.key;
    q.shell.MAINFORM->setImeMode(2);
    drawKeyboardBadgeOn(mainCanvas(q));
    for (int pass = 0; pass < 2; ++pass) {
        key.setFocus();
        key.setText("");
    }
}

// The entry fields (counts, optional values): input method closed, the whole text selected so
// that typing replaces it.
void entryFieldFocus(Quorvex& q, rt::Control& field) {
    q.shell.MAINFORM->setImeMode(2);
    field.selectAll();
}
