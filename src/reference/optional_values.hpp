#pragma once
// The twelve optional measured values of the main window: their names, values and L/H marks.
#include "program/quorvex.hpp"

// Wipes the twelve mark spots beside the value fields (New, Save, a patient taken from the master
// and an opened result call it).
void KESU(Quorvex& q);
