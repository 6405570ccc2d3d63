#pragma once
// The one message for a settings or result file that could not be read or written: a box titled
// "ERROR" naming the file. Nothing that was not stored is cleared; the program goes on.
#include "program/quorvex.hpp"
#include "rt/error.hpp"

// The box belongs to `owner` (the main window when null).
void reportFileError(Quorvex& q, const rt::Bytes& fileName, rt::Form* owner = nullptr);

// What a step on a file does with items that run out inside a line (a damaged file).
enum class DamagedFile {
    Reported,   // the "ERROR" box, like every other failure
    ToHandler,  // on to the program-wide handler, which ends the program
};

// Runs `step` on `fileName`. When the file cannot be read or written (a folder of its name, no
// access, a stray quote) the "ERROR" box names it, owned by `owner`, and false comes back; the
// caller then changes nothing.
template <class Step>
bool fileStepOrReport(Quorvex& q, const rt::Bytes& fileName, rt::Form* owner, Step&& step,
                      DamagedFile damaged = DamagedFile::Reported) {
    try {
        step();
        return true;
    } catch (const rt::Error& e) {
        if (damaged == DamagedFile::ToHandler && e.number == rt::err::ReadPastEnd) throw;
        reportFileError(q, fileName, owner);
        return false;
    }
}
