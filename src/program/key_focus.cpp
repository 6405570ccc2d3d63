// The keyboard handed back to the key-capture field, and the "Keyboard on" badge.
#include "program/key_focus.hpp"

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

rt::Canvas& mainCanvas(Quorvex& q) { return q.program.MAINFORM->canvas(); }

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
