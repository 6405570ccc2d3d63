#pragma once
// The printed report of the current examination.
#include <cstdint>

#include "rt/bytes.hpp"

struct ReportState {
    // The report's layout, set just before each print: 1, 0 or 2.
    std::int16_t PRINT_MODE = 0;
    // "1": items not counted print blank, "0": they print; from "PRI_0" and the print window's box.
    rt::Bytes PRINT_UNCOUNTED_BLANK;
};
