#pragma once
// The keyboard handed back to the key-capture field, and the "Keyboard on" badge that shows it.
// Every window and action of the program ends by giving the keyboard back this way.
#include "program/quorvex.hpp"

// Clears the key-capture field, gives it the focus and draws the "Keyboard on" badge.
void EDI7_FOCUSIDOU(Quorvex& q);

// The badge of the main window: on while the key-capture field counts, off after it lost the
// focus. The main window's click draws the on look too.
void drawKeyboardBadgeOn(rt::Canvas& canvas);
void drawKeyboardBadgeOff(rt::Canvas& canvas);
