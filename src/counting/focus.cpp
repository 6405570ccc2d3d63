// Placeholder until the counting display lands: the focus return only.
#include "counting/counting.hpp"

void DAUN(Quorvex&) {}

void EDI7_FOCUSIDOU(Quorvex& q) {
    rt::Control& key = q.rt.mainForm()->control("EDIT7");
    key.setText("");
    key.setFocus();
    q.counting.KEYBOARD_MODE = 1;
}

void registerCountingProcedures(Quorvex&) {}
