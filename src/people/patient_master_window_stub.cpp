// The patient master window is not part of this build yet: opening it gives the main window back
// at once, as every window not built yet does.
#include "people/patient_master_window.hpp"

#include "program/windows.hpp"

void openPatientMaster(Quorvex& q) { openWindow(q, q.shell.FORM9, "form9"); }
