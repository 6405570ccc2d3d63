// The fixed face of the counting controls: the keyboard panel, the sound chooser's caption and
// buttons, "All Clear", the target-count box, the check-box captions, the "Keyboard on" badge
// (off) and the 32 item-clear boxes.
#include "counting/face.hpp"

#include "counting/spots.hpp"
#include "keys/key_window_spot.hpp"
#include "program/drawing.hpp"
#include "program/key_focus.hpp"

using namespace counting;

void paintCountingControls(Quorvex& q) {
    rt::Canvas& c = q.program.MAINFORM->canvas();
    paintSpot(c, kKeyWindowSpot);
    c.setFontSize(16);
    draw::shadowed(c, 58, 682, "keyboard", 0);
    draw::shadowed(c, 18, 737, "Sound", 0);

    paintSpot(c, kPlaySpot);
    paintSpot(c, kStopSpot);

    paintSpot(c, kAllClearSpot);
    draw::shadowed(c, 183, 654, "All Clear", 0);

    // The target-count box: its text comes later.
    paintSpot(c, kTargetBoxSpot);
}

void paintCheckBoxCaptions(Quorvex& q) {
    rt::Canvas& c = q.program.MAINFORM->canvas();
    c.setFontSize(15);
    draw::shadowed(c, 208, 683, "Show Key", 0);
    draw::shadowed(c, 324, 683, "Sound On", 0);
}

void paintBadgeAndClearBoxes(Quorvex& q) {
    rt::Canvas& c = q.program.MAINFORM->canvas();
    // The badge in its off look: typed keys do not count until the key field has the focus.
    drawKeyboardBadgeOff(c);

    c.setFontSize(13);
    c.setFontItalic(false);
    // Column by column.
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 4; ++row) paintSpot(c, clearBoxSpot(8 * row + col + 1));
    c.setFontSize(15);
    c.setFontItalic(true);
}
