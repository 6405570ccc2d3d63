#pragma once
// The patient header, the patient master and the staff lists.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

// One line of the patient master: kana name, kanji name, birthday, reserved, sex, ID.
using PATIENT_LINE = std::array<rt::Bytes, 6>;

struct PeopleState {
    // Window object variables: empty until the window is created into them, empty again once
    // it is gone.
    rt::FormRef FORM5;  // the staff lists
    rt::FormRef FORM9;  // the patient master

    // The captions of the two staff lists (fields 3 and 4 of the facility record, as read:
    // 100 bytes with their trailing blanks until the operator renames them).
    rt::Array<rt::Bytes, 1, 2> OPTION_LIST_CAPTION;
    // Entry p of staff list k (1 doctors, 2 technicians): its number and name as read from the
    // list file. Only named lines are stored, so entry p is the p-th name of the file.
    rt::Array<rt::Array<rt::Bytes, 0, 200>, 1, 2> OPTION_LIST_NUMBER;
    rt::Array<rt::Array<rt::Bytes, 0, 200>, 1, 2> OPTION_LIST_NAME;
    // Row p of the staff window's list k, without its trailing blanks.
    rt::Array<rt::Array<rt::Bytes, 0, 200>, 1, 2> OPTION_LIST_LINE;
    std::int16_t RECORD_COUNT = 0;        // named entries of list 1 while it is read
    std::int16_t OPTION_LIST2_COUNT = 0;  // named entries of list 2 while it is read
    // The chosen row of list 2 of the staff window, as SELECTED_ROW and ROW_CHOSEN are for the
    // list window on screen.
    std::int16_t OPTION_LIST2_SELECTED_ROW = 0;
    std::int16_t OPTION_LIST2_ROW_CHOSEN = 0;

    // The patient master as last read: entry i (from 0 here) is line i + 1 of "MEIBO_DOC".
    std::vector<PATIENT_LINE> PATIENT_MASTER_FIELD;
    // Row r of LIST3 (from 0 here) and the master line it shows (from 0).
    std::vector<rt::Bytes> PATIENT_LIST_LINE;
    std::vector<int> LISTED_LINE;
    // The katakana of the last pressed kana index button.
    rt::Bytes CHOSEN_KANA;

    // The pointer hints: how often each was shown, and the main window's outer rectangle as of
    // the last tick.
    std::int16_t SEX_HINT_SHOWN = 0;
    std::int16_t BIRTHDAY_HINT_SHOWN = 0;
    std::int32_t MAIN_WINDOW_LEFT = 0, MAIN_WINDOW_TOP = 0, MAIN_WINDOW_RIGHT = 0, MAIN_WINDOW_BOTTOM = 0;
    // The pointer and window the read-out labels TEXT1/TEXT2 last showed (none at start): a tick
    // that finds both where they were writes nothing.
    struct Readout {
        int x, y, left, top, width, height;
        bool operator==(const Readout&) const = default;
    };
    std::optional<Readout> hintReadout;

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
