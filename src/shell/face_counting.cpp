// The fixed face of the counting controls: the keyboard panel, the sound chooser's caption and
// buttons, "All Clear", the target-count box, the check-box captions, the "Keyboard on" badge
// (off) and the 32 item-clear boxes.
#include "counting/counting.hpp"
#include "shell/drawing.hpp"
#include "shell/face.hpp"
#include "shell/startup.hpp"

namespace {

struct Stroke {
    int colour;
    float x1, y1, x2, y2;
};

// The play button's triangle, already moved by the sound buttons' offset (113, 56).
constexpr Stroke kPlayTriangle[] = {
    {5, 557, 740, 557, 751}, {5, 557, 740, 567, 746}, {5, 557, 751, 567, 746}, {5, 558, 741, 558, 750},
    {5, 558, 741, 566, 746}, {5, 558, 750, 566, 746}, {5, 559, 742, 565, 746}, {5, 559, 749, 565, 746},
    {1, 556, 739, 568, 746}, {1, 556, 752, 568, 746}, {15, 556, 740, 556, 751},
};

}  // namespace

void paintCountingControls(Quorvex& q) {
    rt::Canvas& c = q.shell.MAINFORM->canvas();
    face::raisedPanel(c, 37, 679, 147, 701);
    c.setFontSize(16);
    draw::shadowed(c, 58, 682, "keyboard", 0);
    draw::shadowed(c, 18, 737, "Sound", 0);

    face::raisedPanel(c, 550, 735, 573, 757);
    for (const Stroke& s : kPlayTriangle) c.line(s.x1, s.y1, s.x2, s.y2, s.colour);
    face::raisedPanel(c, 575, 735, 598, 757);
    c.filledBox(582, 742, 591, 750, 0, 0);
    c.box(581, 741, 592, 751, 1);
    c.line(581, 751, 592, 751, 15);
    c.line(592, 741, 592, 751, 15);

    face::raisedPanel(c, 165, 651, 270, 673);
    draw::shadowed(c, 183, 654, "All Clear", 0);

    // The target-count box: a raised panel whose face is filled (its text comes later).
    c.box(445, 651, 560, 673, 0);
    c.filledBox(446, 652, 559, 672, 15, 14);
    c.line(446, 672, 559, 672, 1);
    c.line(559, 652, 559, 672, 1);
}

void paintCheckBoxCaptions(Quorvex& q) {
    rt::Canvas& c = q.shell.MAINFORM->canvas();
    c.setFontSize(15);
    draw::shadowed(c, 208, 683, "Show Key", 0);
    draw::shadowed(c, 324, 683, "Sound On", 0);
}

void paintBadgeAndClearBoxes(Quorvex& q) {
    rt::Canvas& c = q.shell.MAINFORM->canvas();
    // The badge in its off look: typed keys do not count until the key field has the focus.
    drawKeyboardBadgeOff(c);

    c.setFontSize(13);
    c.setFontItalic(false);
    // Column by column; each box's letter comes before its frame, the right edge before the bottom.
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 4; ++row) {
            const float x = static_cast<float>(119 * col), y = static_cast<float>(84 * row);
            draw::shadowed(c, 137 + x, 348 + y, "C", 0);
            c.box(134 + x, 344 + y, 147 + x, 363 + y, 1);
            c.box(135 + x, 345 + y, 146 + x, 362 + y, 15);
            c.line(146 + x, 345 + y, 146 + x, 362 + y, 1);
            c.line(135 + x, 362 + y, 146 + x, 362 + y, 1);
        }
    }
    c.setFontSize(15);
    c.setFontItalic(true);
}
