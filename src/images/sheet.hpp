#pragma once
// The image sheet of the examination as one value: its texts, its picture paths and the comment
// lines. Saving, opening and clearing go through it.
#include "program/quorvex.hpp"

namespace images {

struct Sheet {
    rt::Array<rt::Bytes, 1, 35> texts;     // as typed
    rt::Array<rt::Bytes, 1, 4> paths;      // trimmed; empty: no picture in the slot
    rt::Array<rt::Bytes, 1, 30> comments;  // as typed

    // The sheet of the examination on the screen.
    static Sheet take(const Quorvex& q);
    // Makes this the examination's sheet (paths trimmed).
    void keep(Quorvex& q) const;
    // No texts, pictures or comments.
    static void clear(Quorvex& q);
};

}  // namespace images
