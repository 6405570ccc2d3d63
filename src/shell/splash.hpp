#pragma once
// The splash window FORM7.
#include "program/quorvex.hpp"

// Start-up step: the splash with the embossed title, version and maker's line.
void showSplash(Quorvex& q);
// Its start event (it is gone before the loop serves it).
void FORM7_START(Quorvex& q);
