#pragma once
// The painted hot spots of the main window that open other windows, and the pointer over them.
#include <vector>

#include "program/painted_spot.hpp"

void MAINFORM_MOUSEDOWN(Quorvex& q, rt::EventArgs& a);
void MAINFORM_MOUSEMOVE(Quorvex& q, rt::EventArgs& a);
void MAINFORM_CLICK(Quorvex& q);

namespace shell {
// Every spot a press on the main window tests, in the order it tests them (the window spots,
// then the counting spots).
std::vector<PaintedSpot> mainWindowSpots();
}  // namespace shell
