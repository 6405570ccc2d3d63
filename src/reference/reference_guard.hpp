#pragma once
// How the reference-interval window meets a "KIJUN.DA" it cannot read or rewrite.
#include "program/file_error.hpp"
#include "reference/reference_read.hpp"
#include "rt/error.hpp"

namespace reference {

// Runs `step` on the file. When the file cannot be read or written (a folder of its name, no
// access, a stray quote) the "ERROR" box names it and false comes back; the caller then changes
// nothing. Items that run out inside a line (54) mean a damaged file: that goes on to the
// program-wide handler, which ends the program.
template <class Step>
bool readingReported(Quorvex& q, Step&& step) {
    try {
        step();
        return true;
    } catch (const rt::Error& e) {
        if (e.number == rt::err::ReadPastEnd) throw;
        reportFileError(q, referenceTableFile(), q.reference.FORM14.get());
        return false;
    }
}

}  // namespace reference
