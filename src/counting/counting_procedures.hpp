#pragma once
// The counting event procedures, registered by name in registerCountingProcedures.
#include "program/quorvex.hpp"

void EDIT7_CHANGE(Quorvex& q);
void EDIT7_SETFOCUS(Quorvex& q);
void EDIT7_KILLFOCUS(Quorvex& q);
void EDIT71_CHANGE(Quorvex& q);
void MAINFORM_DBLCLICK(Quorvex& q);
void MAINFORM_RESIZE(Quorvex& q);

namespace counting {
// Item i's add and subtract buttons, its count field's change, its name button; group g's name
// button; optional value k's name button (BUTTON139_ON .. BUTTON150_ON: the names are kept in
// the same settings record as the items').
void addButton(Quorvex& q, int item);
void subtractButton(Quorvex& q, int item);
void countFieldChange(Quorvex& q, int item);
void renameItem(Quorvex& q, int item);
void renameGroup(Quorvex& q, int group);
void renameOptionalValue(Quorvex& q, int k);

// The focus procedures of the display fields and of the entry fields.
void displayFieldFocusGuard(Quorvex& q);
void entryFieldFocus(Quorvex& q, rt::Control& field);
}  // namespace counting
