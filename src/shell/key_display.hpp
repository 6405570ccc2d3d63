#pragma once
// The key display on the items' add and subtract buttons: the arrows alone, or each arrow with
// the item's assigned key in brackets.
#include "shell/quorvex.hpp"

void KEYDISP_ON(Quorvex& q);
void KEYDISP_OFF(Quorvex& q);
