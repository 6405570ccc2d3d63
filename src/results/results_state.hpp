#pragma once
// Result records: the data folder and the current record.
#include <cstdint>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct ResultsState {
    // Window object variables: empty until the window is created into them, empty again once
    // it is gone.
    rt::FormRef FORM10;  // the result window

    // Start values (no settings file stores them): the search mode and the display counts offered.
    rt::Bytes SEARCH_MODE;
    rt::Array<rt::Bytes, 1, 4> DISPLAY_COUNT_CHOICE;

    // The folder that holds the result folder "Zornak_F", as a prefix: "" for the current folder,
    // else a folder name ending in "\".
    rt::Bytes DATA_FOLDER;
    // False when "DISCRIPT" exists but could not be read (its write then refuses).
    bool DATA_FOLDER_LOADED = true;
    // Records of "DATA_A.QV" when the program started (deleted ones included).
    long STORED_RESULT_COUNT = 0;
    // Above 0 while the examination on screen was opened from the result list.
    int RESULT_LOADED = 0;
    // The record number of the opened result as its list line shows it (8 characters); only an
    // open sets it, a save, New or a new data folder forget it.
    rt::Bytes SELECTED_RECORD_NO;

    // The result window: the list length in force (from "KENSU"), the presses of the search-mode
    // box (odd: by ID, even: by name), and the unsaved-changes counter as OPEN found it, which
    // CANCEL gives back.
    rt::Bytes DISPLAY_COUNT;
    bool DISPLAY_COUNT_LOADED = true;
    int SEARCH_MODE_CLICKS = 0;
    std::int32_t COUNTER_BEFORE_OPEN = 0;
};
