#pragma once
// The texts of the fields as the program reads and sets them.
#include "program/quorvex.hpp"

// A field's text without its leading and trailing blanks.
rt::Bytes trimmed(const rt::Control* field);

// Today's date into the main window's date field: at start-up and when a new record is begun.
void showTodaysDate(Quorvex& q);
