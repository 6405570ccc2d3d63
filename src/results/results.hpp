#pragma once
// Result records: saving the current examination.
#include "program/quorvex.hpp"

// Whether the program may go on to its end after the offer to save.
enum class SaveOffer { GoOn, KeepRunning };

// The offer to save unsaved changes before the program ends (the close request and the inquiry
// mail). With fewer than two changes it asks nothing. Cancel, a missing patient name, or a save
// that did not happen keep the program running; nothing has then been written or cleared.
SaveOffer SAVE_ON_CLOSE(Quorvex& q, rt::Form* owner);

// Writes the current examination as one result record: over the opened one when overwrite, else
// as a new one. Returns whether it was stored; a failure is told in a box belonging to `owner`.
bool saveCurrentResult(Quorvex& q, bool overwrite, rt::Form* owner);

// The date field's change: one more unsaved change.
void EDIT156_CHANGE(Quorvex& q);
void registerResultsProcedures(Quorvex& q);
