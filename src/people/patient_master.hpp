#pragma once
// The patient master window FORM9: the list of known patients, their entry row, the kana index
// and the take-over of a patient into the main window's header.
#include "program/quorvex.hpp"

void FORM9_START(Quorvex& q);
void LIST3_CLICK(Quorvex& q);
void LIST3_DBLCLICK(Quorvex& q);
void BUTTON172_ON(Quorvex& q);  // CANCEL
void BUTTON177_ON(Quorvex& q);  // Add or Change
void BUTTON178_ON(Quorvex& q);  // Delete
void BUTTON179_ON(Quorvex& q);  // Insert
void BUTTON184_ON(Quorvex& q);  // File All Delete
void HYOUJI_LIST3(Quorvex& q);

namespace people {

// Opens FORM9 over the main window (NEW's Yes): created from "form9", shown, the main window
// disabled and brought forward; FORM9_START then runs as the window's first event.
void openPatientMaster(Quorvex& q);
// The kana index: button n (1..44, BUTTON185..BUTTON228) sets CHOSEN_KANA and jumps.
void kanaButton(Quorvex& q, int n);
// Change of entry field EDIT165/166/167/169 (`field` is that number).
void masterFieldChange(Quorvex& q, int field);

}  // namespace people
