#pragma once
// The patient header and the staff lists.
#include <cstdint>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct PeopleState {
    // The captions of the two staff lists (fields 3 and 4 of the facility record, as read:
    // 100 bytes with their trailing blanks until the operator renames them).
    rt::Array<rt::Bytes, 1, 2> OPTION_LIST_CAPTION;
    // Entry p of staff list k (1 doctors, 2 technicians): its number and name as read from the
    // list file. Only named lines are stored, so entry p is the p-th name of the file.
    rt::Array<rt::Array<rt::Bytes, 0, 200>, 1, 2> OPTION_LIST_NUMBER;
    rt::Array<rt::Array<rt::Bytes, 0, 200>, 1, 2> OPTION_LIST_NAME;
    std::int16_t RECORD_COUNT = 0;        // named entries of list 1 while it is read
    std::int16_t OPTION_LIST2_COUNT = 0;  // named entries of list 2 while it is read
    // The chosen row of the list window on screen (the reference intervals, the patient master,
    // the staff lists), counted from 1; 0 when none is chosen. ROW_CHOSEN is 1 once a row was
    // chosen by a click in that window.
    std::int16_t SELECTED_ROW = 0;
    std::int16_t ROW_CHOSEN = 0;

    // The staff-list captions and choosers of the main window.
    rt::Control* BUTTON166 = nullptr;
    rt::Control* BUTTON167 = nullptr;
    rt::Control* COMBO1 = nullptr;  // doctors: " " then the names
    rt::Control* COMBO2 = nullptr;  // technicians

    // The patient header fields.
    rt::Control* EDIT84 = nullptr;  // name
    rt::Control* EDIT85 = nullptr;  // birthday
    rt::Control* EDIT86 = nullptr;  // age
    rt::Control* EDIT87 = nullptr;  // sex
    rt::Control* EDIT88 = nullptr;  // patient ID
};
