#pragma once
// Images and comments: the image sheet FORM8, the picture view FORM11 and the comment window
// FORM16.
#include "program/quorvex.hpp"

void registerImagesProcedures(Quorvex& q);
