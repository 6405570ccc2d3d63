#pragma once
// The comment window FORM16: the thirty comment lines of the examination as one text.
#include "program/quorvex.hpp"

void FORM16_START(Quorvex& q);
void EDIT181_CHANGE(Quorvex& q);
void EDIT181_SETFOCUS(Quorvex& q);
void EDIT181_KILLFOCUS(Quorvex& q);
void BUTTON251_ON(Quorvex& q);  // Return
