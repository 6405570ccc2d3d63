#pragma once
// The printed report of the current examination.
#include <cstdint>

#include "rt/bytes.hpp"

struct ReportState {
    // The report's layout, set just before each print: 1, 0 or 2.
    std::int16_t PRINT_MODE = 0;
    // "1": items not counted print blank, "0": they print; from "PRI_0" and the print window's box.
    rt::Bytes PRINT_UNCOUNTED_BLANK;
    // False when "PRI_0" exists but could not be read when the print window last opened (its
    // write then refuses, so the stored option is never replaced by a blank one).
    bool PRINT_OPTION_LOADED = true;
    // The unsaved-changes counter as the PRINTER press found it: printing, whichever button
    // closes the print window, leaves the unsaved state as it was.
    std::int32_t COUNTER_AT_PRESS = 0;
};
