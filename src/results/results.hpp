#pragma once
// Result records: saving the current examination (SAVE and the offer to save on close), starting
// a new one.
#include "program/quorvex.hpp"

// Whether the program may go on to its end after the offer to save.
enum class SaveOffer { GoOn, KeepRunning };

// The offer to save unsaved changes before the program ends (the close request and the inquiry
// mail). With fewer than two changes it asks nothing. Cancel, a missing patient name, or a save
// that did not happen keep the program running; nothing has then been written or cleared.
SaveOffer SAVE_ON_CLOSE(Quorvex& q, rt::Form* owner);

// SAVE: stores the examination as a new record or over the opened one, then clears the window.
void BUTTON169_ON(Quorvex& q);
// NEW: after the reminder, clears the window for the next examination (and opens the patient
// master when asked).
void BUTTON157_ON(Quorvex& q);

// The date field's and the staff lists' changes: one more unsaved change each.
void EDIT156_CHANGE(Quorvex& q);
void COMBO1_CHANGE(Quorvex& q);
void COMBO2_CHANGE(Quorvex& q);
