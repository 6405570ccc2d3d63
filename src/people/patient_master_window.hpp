#pragma once
// The patient master window FORM9, as other subsystems open it.
#include "program/quorvex.hpp"

// Opens the patient master over the main window (NEW, answer Yes: the patient is taken from the
// master).
void openPatientMaster(Quorvex& q);
