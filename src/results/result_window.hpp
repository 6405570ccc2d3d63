#pragma once
// The result window FORM10: opening it (OPEN), its start, the display-count boxes and CANCEL.
#include <functional>

#include "program/quorvex.hpp"

namespace results {
// The window and its list while it is open.
rt::Form& resultWindow(Quorvex& q);
rt::Control& resultList(Quorvex& q);
// Runs `read`, a reading of "DATA_A.QV" for the list. When the file cannot be read, its box says
// why (a missing file "File Not Found", one that is there "ERROR" naming it) and false comes back.
bool readForList(Quorvex& q, const std::function<void()>& read);
// Empties the list and fills it again; false (after the box) when the values file cannot be read.
bool relist(Quorvex& q, bool create = true);
// The search-mode box: raised for the name search, sunken for the ID search (no caption).
void drawSearchModeBox(rt::Canvas& c, bool byName);
// The main window back from the result window: shown, enabled, in front, the window gone.
void handBackMainWindow(Quorvex& q);
}  // namespace results

void BUTTON168_ON(Quorvex& q);
void FORM10_START(Quorvex& q);
void BUTTON229_ON(Quorvex& q);
void LIST4_DBLCLICK(Quorvex& q);

void registerResultWindowProcedures(Quorvex& q);
