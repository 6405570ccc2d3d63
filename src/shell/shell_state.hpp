#pragma once
// Module variables of the application shell: its own windows, the bound main-window controls
// only the shell uses, and the start values that no settings file supplies.
#include <cstdint>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct ShellState {
    // The shell's own windows: the data folder, the folder list and the version window. Empty
    // until a window is created into them, empty again once it is gone.
    rt::FormRef FORM3;
    rt::FormRef FORM7;
    rt::FormRef FORM12;

    // The accepted forms of the Reiwa era letter in a birthday: "R", "r", "ｽ" (one byte each).
    rt::Array<rt::Bytes, 1, 3> REIWA_ERA_LETTER;

    // Start values (no settings file stores them).
    rt::Bytes PROGRAM_VERSION;
    rt::Bytes INQUIRY_ADDRESS;

    // The program-wide error handler's scratch values.
    std::int16_t BOX_ANSWER = 0;
    rt::Bytes ERROR_BOX_PAD;

    rt::Control* BUTTON151 = nullptr;  // facility name
    rt::Control* BUTTON152 = nullptr;  // measurement name
    rt::Control* BUTTON157 = nullptr;  // NEW
    rt::Control* BUTTON168 = nullptr;  // OPEN
    rt::Control* BUTTON169 = nullptr;  // SAVE
    rt::Control* BUTTON170 = nullptr;  // EXPORT this data
    rt::Control* BUTTON171 = nullptr;  // PRINTER
    rt::Control* BUTTON250 = nullptr;  // EXPORT database

    // ---- the loop, the hot spots, the data folder and the version window ----

    // The wave files found below the media folder: entries 1..SOUND_FILE_COUNT, entry 0 unused.
    rt::Array<rt::Bytes, 0, 1000> SOUND_FILE_LIST;
    int SOUND_FILE_COUNT = 0;
    rt::Bytes MEDIA_FOLDER;         // the Windows folder + "\media"
    rt::Bytes FOLDER_LIST_FILE;     // the Windows folder + "\TEMP\dirs.txt"
    rt::Control* COMBO3 = nullptr;  // the wave chooser: entry 0 empty (no sound), then the list

    // What the platform reports of its version.
    rt::Bytes OS_PLATFORM_TEXT;
    rt::Bytes OS_VERSION_TEXT;
    rt::Bytes OS_VERSION_LINE;
    rt::Bytes OS_VERSION_VALUE_TEXT;  // the version, right-aligned in 8 with one decimal
    rt::Bytes OS_NAME;                // "Windows XXX" when no known version matches

    // The inquiry mail link the version window hands to the mail program.
    rt::Bytes MAIL_LINK;

    // The data-folder window's folder field, while that window is open.
    rt::ControlRef EDIT89;
};
