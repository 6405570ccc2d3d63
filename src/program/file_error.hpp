#pragma once
// The one message for a settings or result file that could not be read or written: a box titled
// "ERROR" naming the file. Nothing that was not stored is cleared; the program goes on.
#include "program/quorvex.hpp"

// The box belongs to `owner` (the main window when null).
void reportFileError(Quorvex& q, const rt::Bytes& fileName, rt::Form* owner = nullptr);
