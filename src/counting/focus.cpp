// The key-capture field's focus procedures, and those of the display and entry fields.
#include "counting/counting_procedures.hpp"
#include "program/key_focus.hpp"

void EDIT7_SETFOCUS(Quorvex& q) { q.program.MAINFORM->setImeMode(2); }

void EDIT7_KILLFOCUS(Quorvex& q) {
    CountingState& c = q.counting;
    c.KEYBOARD_MODE = 0;
    drawKeyboardBadgeOff(q.program.MAINFORM->canvas());
    if (c.REFOCUS_REQUEST == 1) EDI7_FOCUSIDOU(q);
    c.REFOCUS_REQUEST = 0;
}

void MAINFORM_DBLCLICK(Quorvex& q) { q.counting.REFOCUS_REQUEST = 1; }

void MAINFORM_RESIZE(Quorvex& q) { EDI7_FOCUSIDOU(q); }

namespace counting {

// The display fields (percentages, group sums, total) hand the focus straight back to the
// key-capture field; KEYBOARD_MODE stays as it is, so F1 still answers.
void displayFieldFocusGuard(Quorvex& q) {
    rt::Control& key = *q.counting.bound.key;
    q.program.MAINFORM->setImeMode(2);
    drawKeyboardBadgeOn(q.program.MAINFORM->canvas());
    for (int pass = 0; pass < 2; ++pass) {
        key.setFocus();
        key.setText("");
    }
}

// The entry fields (counts, optional values): input method closed, the whole text selected so
// that typing replaces it.
void entryFieldFocus(Quorvex& q, rt::Control& field) {
    q.program.MAINFORM->setImeMode(2);
    field.selectAll();
}

}  // namespace counting
