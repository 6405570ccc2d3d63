#pragma once
// Module variables of the application shell: the window holders, the bound main-window
// controls, and the start values that no settings file supplies.
#include <cstdint>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct ShellState {
    // Window object variables: empty (null) until a window is created into them.
    rt::Form* MAINFORM = nullptr;
    rt::Form* FORM2 = nullptr;
    rt::Form* FORM3 = nullptr;
    rt::Form* FORM4 = nullptr;
    rt::Form* FORM5 = nullptr;
    rt::Form* FORM7 = nullptr;
    rt::Form* FORM8 = nullptr;
    rt::Form* FORM9 = nullptr;
    rt::Form* FORM10 = nullptr;
    rt::Form* FORM11 = nullptr;
    rt::Form* FORM12 = nullptr;
    rt::Form* FORM14 = nullptr;
    rt::Form* FORM15 = nullptr;
    rt::Form* FORM16 = nullptr;

    // Main-window controls bound at the start of start-up.
    rt::Control* CHECK45 = nullptr;
    rt::Control* CHECK46 = nullptr;
    rt::Control* TIMER2 = nullptr;
    rt::Control* TIMER3 = nullptr;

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

    // ---- the loop, the hot spots, the data folder and the version window ----
};
