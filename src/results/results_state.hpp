#pragma once
// Result records: the data folder and the current record.
#include "rt/bytes.hpp"

struct ResultsState {
    // The folder that holds the result folder "Zornak_F", as a prefix: "" for the current folder,
    // else a folder name ending in "\".
    rt::Bytes DATA_FOLDER;
    // False when "DISCRIPT" exists but could not be read (its write then refuses).
    bool DATA_FOLDER_LOADED = true;
    // Records of "DATA_A.QV" when the program started (deleted ones included).
    long STORED_RESULT_COUNT = 0;
    // Above 0 while the examination on screen was opened from the result list.
    int RESULT_LOADED = 0;
};
