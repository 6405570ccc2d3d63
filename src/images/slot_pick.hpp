#pragma once
// A press on the image sheet: the image folder's two spots and the four picture slots.
#include "program/quorvex.hpp"

void FORM8_MOUSEDOWN(Quorvex& q, rt::EventArgs& a);
