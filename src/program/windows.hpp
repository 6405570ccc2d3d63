#pragma once
// Windows that the main window opens and how it comes back, and the box every subsystem shows
// when the patient has no name.
#include "program/quorvex.hpp"

// Creates a window from its definition into holder. A window this build does not have yet gives
// the main window back (enabled, normal pointer, focus to the key field) and returns false.
bool openWindow(Quorvex& q, rt::FormRef& holder, const char* formDef);

// What the main window does once it is back.
enum class KeyField {
    Focused,       // the focus to the key-capture field at once (EDI7_FOCUSIDOU)
    LeftToCaller,  // the caller works on first and gives the focus back itself
};

// Closes a window that the main window opened and gives the main window back: shown, the window
// destroyed (when it still lives), the main window active and enabled, then the key field as told.
void closeIntoMainWindow(Quorvex& q, rt::FormRef& window, KeyField keyField = KeyField::LeftToCaller);

// The window in front for a box of the main window's own work (the display refresh): the print
// window while it is open over the disabled main window, else the main window.
rt::Form* frontWindow(Quorvex& q);

// "NO NAME": the patient name is missing. The box belongs to `owner` (the main window when null).
void showNoNameBox(Quorvex& q, rt::Form* owner = nullptr);
// Whether the patient name field of the main window is blank.
bool patientNameMissing(Quorvex& q);
