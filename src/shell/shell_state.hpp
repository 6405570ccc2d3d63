#pragma once
// Module variables of the application shell: its own windows, the bound main-window controls
// only the shell uses, and the start values that no settings file supplies.
#include <array>
#include <cstddef>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct ShellState {
    // The shell's own windows: the data-folder window, the splash window shown through start-up
    // and the version window. Empty until a window is created into them, empty again once it is
    // gone.
    rt::FormRef FORM3;
    rt::FormRef FORM7;
    rt::FormRef FORM12;

    // Start values (no settings file stores them).
    rt::Bytes PROGRAM_VERSION;
    rt::Bytes INQUIRY_ADDRESS;

    rt::Control* BUTTON151 = nullptr;  // facility name
    rt::Control* BUTTON152 = nullptr;  // measurement name

    // The wave sounds offered for counting: the files found below the media folder, entries
    // 1..SOUND_FILE_COUNT (entry 0 unused), and the chooser that offers them.
    rt::Array<rt::Bytes, 0, 1000> SOUND_FILE_LIST;
    int SOUND_FILE_COUNT = 0;
    rt::Control* COMBO3 = nullptr;  // the wave chooser: entry 0 empty (no sound), then the list

    // What the platform reports of its version, for the install-location check and the inquiry
    // mail.
    rt::Bytes OS_VERSION_VALUE_TEXT;  // the version, right-aligned in 8 with one decimal
    rt::Bytes OS_NAME;                // "Windows XXX" when no known version matches

    // The data-folder window's folder field, while that window is open.
    rt::ControlRef EDIT89;

    // Which of the function keys F1 to F7 were down at the loop's last reading: a key that acts
    // once per press (F4, F7) does not act again until it has been let go or pressed anew.
    static constexpr std::size_t kFunctionKeyCount = 7;  // F1 to F7, polled by the main loop
    std::array<bool, kFunctionKeyCount> functionKeysDown{};
};
