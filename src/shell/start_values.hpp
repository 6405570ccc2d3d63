#pragma once
// Start values that no settings file supplies.
#include "program/quorvex.hpp"

// Start-up step: version, search mode, list lengths; the main window held once more.
void setStartupDefaults(Quorvex& q);
