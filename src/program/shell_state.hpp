#pragma once
// Module variables of the application shell: the window holders, the bound main-window
// controls, and the start values that no settings file supplies. The program object holds them
// beside every other subsystem's state, so they live with it in the kit.
#include <cstdint>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct ShellState {
    // Window object variables: empty until a window is created into them, empty again once it is
    // gone. The main window lives for the whole run.
    rt::Form* MAINFORM = nullptr;
    rt::FormRef FORM2;
    rt::FormRef FORM3;
    rt::FormRef FORM4;
    rt::FormRef FORM5;
    rt::FormRef FORM7;
    rt::FormRef FORM8;
    rt::FormRef FORM9;
    rt::FormRef FORM10;
    rt::FormRef FORM11;
    rt::FormRef FORM12;
    rt::FormRef FORM14;
    rt::FormRef FORM15;
    rt::FormRef FORM16;

    // Main-window controls, bound when start-up takes the window.
    rt::Control* CHECK45 = nullptr;  // group sums as percentages
    rt::Control* CHECK46 = nullptr;  // group sums as counts

    // The accepted forms of the Reiwa era letter in a birthday: "R", "r", "ｽ" (one byte each).
    rt::Array<rt::Bytes, 1, 3> REIWA_ERA_LETTER;
    // The main window's default drawing rectangle: left, top, right, bottom.
    rt::Array<float, 0, 3> SAVED_DRAW_STATE;

    // Start values (no settings file stores them).
    rt::Bytes SEARCH_MODE;
    rt::Bytes PROGRAM_VERSION;
    rt::Bytes INQUIRY_ADDRESS;
    rt::Array<rt::Bytes, 1, 4> DISPLAY_COUNT_CHOICE;

    // The program-wide error handler's scratch values.
    std::int16_t BOX_ANSWER = 0;
    rt::Bytes ERROR_BOX_PAD;

    // ---- the main window's face and the settings read at start-up ----

    // Where a per-user copy of the default data folder may hold result files: 1 below
    // "Program Files", 2 below "Program Files (x86)". No trailing backslash.
    rt::Array<rt::Bytes, 1, 2> VIRTUAL_STORE_DATA_FOLDER;

    // The facility record "sisetu" as read (each field 100 bytes, trailing blanks kept).
    rt::Bytes FACILITY_NAME;
    rt::Bytes MEASUREMENT_NAME;
    rt::Array<rt::Bytes, 1, 3> COMMENT_NAME;
    rt::Bytes IMAGE_FOLDER;
    rt::Array<rt::Bytes, 9, 11> FACILITY_SPARE_TEXT;
    // False when "sisetu" exists but start-up could not read it: the record is then never
    // rewritten in this run, so the stored names are not replaced by empty ones.
    bool FACILITY_LOADED = true;

    rt::Control* EDIT156 = nullptr;    // examination date
    rt::Control* CHECK33 = nullptr;    // "Sound On"
    rt::Control* BUTTON151 = nullptr;  // facility name
    rt::Control* BUTTON152 = nullptr;  // measurement name
    rt::Array<rt::Control*, 1, 12> OPTIONAL_NAME_BUTTON;  // BUTTON139..BUTTON150
    rt::Array<rt::Control*, 1, 12> OPTIONAL_VALUE_FIELD;  // EDIT72..EDIT83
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
    rt::Bytes MEDIA_FOLDER;      // the Windows folder + "\media"
    rt::Bytes FOLDER_LIST_FILE;  // the Windows folder + "\TEMP\dirs.txt"
    rt::Control* COMBO3 = nullptr;  // the wave chooser: entry 0 empty (no sound), then the list

    // The group whose editor the "S" hot spots open: "1", "2" or "3"; empty until first pressed.
    rt::Bytes EDITED_GROUP;

    // What the platform reports of its version.
    rt::Bytes OS_PLATFORM_TEXT;
    rt::Bytes OS_VERSION_TEXT;
    rt::Bytes OS_VERSION_LINE;
    rt::Bytes OS_VERSION_VALUE_TEXT;  // the version, right-aligned in 8 with one decimal
    rt::Bytes OS_NAME;                // "Windows XXX" when no known version matches
    rt::Bytes NEWER_THAN_VISTA_FLAG;  // "2" from version 6.0 on, else "1"

    // The inquiry mail link the version window hands to the mail program.
    rt::Bytes MAIL_LINK;

    // The data-folder window's folder field, while that window is open.
    rt::ControlRef EDIT89;
};
