#pragma once
// The data-folder window FORM3, where the folder that holds the result folder is chosen.
#include "program/quorvex.hpp"

void FORM3_START(Quorvex& q);
void BUTTON160_ON(Quorvex& q);  // CREATE: choose a folder
void BUTTON159_ON(Quorvex& q);  // RECORD
void BUTTON158_ON(Quorvex& q);  // CANCEL
void BUTTON247_ON(Quorvex& q);  // clear
void EDIT89_SETFOCUS(Quorvex& q);
