#pragma once
// Handing the main window back when a window opened over it closes.
#include "program/quorvex.hpp"

namespace counting {

// After a window that may have changed the patient on screen (the patient master, a saved,
// opened or exported result): the group display mode read back from its settings file and shown
// by its tick boxes, the counting display refreshed without the count sound, the examination
// marked clean once the refresh's own change events have run, then the window closed into the main
// window with the focus on the key-capture field.
void handBackToCounting(Quorvex& q, rt::FormRef& holder);

}  // namespace counting
