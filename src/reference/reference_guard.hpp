#pragma once
// How the reference-interval window meets a "KIJUN.DA" it cannot read or rewrite.
#include <utility>

#include "program/file_error.hpp"
#include "reference/reference_read.hpp"

namespace reference {

// Runs `step` on the file. When the file cannot be read or written the "ERROR" box names it and
// false comes back; the caller then changes nothing. Items that run out inside a line (54) mean a
// damaged file: that goes on to the program-wide handler, which ends the program.
template <class Step>
bool readingReported(Quorvex& q, Step&& step) {
    return fileStepOrReport(q, referenceTableFile(), q.reference.FORM14.get(), std::forward<Step>(step),
                            DamagedFile::ToHandler);
}

}  // namespace reference
