#pragma once
// Module variables the whole program shares: the ones several subsystems read and write, so that
// no subsystem reaches into another's state for them.
#include <cstdint>
#include <vector>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct Quorvex;

struct ProgramState {
    // The main window lives for the whole run; every subsystem's window opens over it.
    rt::Form* MAINFORM = nullptr;
    // Each owner's routine that binds the main-window controls it drives (program/main_window_controls.hpp).
    std::vector<void (*)(Quorvex&, const rt::Form&)> mainWindowBindings;
    // The print window: the kit's front window for the display refresh's boxes while it is open
    // over the disabled main window, so its holder is the kit's, not the report's alone. Empty
    // until the window is created into it, empty again once it is gone.
    rt::FormRef FORM15;

    // Unsaved changes of the examination; at 2 or more, New, Open and closing ask whether to save
    // first. Only the operations of "program/unsaved_changes.hpp" work on it.
    std::int32_t CHANGE_COUNTER = 0;

    // The chosen row of the list window on screen (the reference intervals, the patient master,
    // the staff lists), counted from 1; 0 when none is chosen. ROW_CHOSEN is 1 once a row was
    // chosen by a click in that window.
    std::int16_t SELECTED_ROW = 0;
    std::int16_t ROW_CHOSEN = 0;
    // The facility record "sisetu" as read (each field 100 bytes, trailing blanks kept): the
    // report, the image sheet, the comment window and the main window show its names.
    rt::Bytes FACILITY_NAME;
    rt::Bytes MEASUREMENT_NAME;
    rt::Array<rt::Bytes, 1, 3> COMMENT_NAME;
    rt::Bytes IMAGE_FOLDER;
    rt::Array<rt::Bytes, 9, 11> FACILITY_SPARE_TEXT;
    // False when "sisetu" exists but start-up could not read it: the record is then never
    // rewritten in this run, so the stored names are not replaced by empty ones.
    bool FACILITY_LOADED = true;

    // The settings record "KISODATA" in memory, slot by slot as stored; program/kisodata_file.hpp
    // names the slots.
    rt::Array<rt::Bytes, 1, 60> KISODATA_FIELD;
    // False when "KISODATA" exists but start-up could not read it: the record is then never
    // rewritten from the (blank) copy in memory in this run.
    bool KISODATA_LOADED = true;

    // The patient's sex as the header gives it (0 unset, 1 male, 2 female): the reference marks of
    // the display, the chart, the group sums and the report judge by it.
    int SUBJECT_SEX = 0;

    // Main-window fields that the examination's results, the report and the shell all read.
    rt::Control* EDIT156 = nullptr;                       // examination date
    rt::Array<rt::Control*, 1, 12> OPTIONAL_VALUE_FIELD;  // EDIT72..EDIT83

    // Where a per-user copy of the default data folder may hold result files: 1 below
    // "Program Files", 2 below "Program Files (x86)". No trailing backslash.
    rt::Array<rt::Bytes, 1, 2> VIRTUAL_STORE_DATA_FOLDER;
    // "2" from platform version 6.0 on, else "1".
    rt::Bytes NEWER_THAN_VISTA_FLAG;
};
