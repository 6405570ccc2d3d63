#pragma once
// The image sheet and the comment lines of the current examination.
#include "rt/array.hpp"
#include "rt/bytes.hpp"

struct ImagesState {
    // The sheet's texts: slots 1-8 the two caption lines of images 1-4, 9-17 the first named
    // comment, 18-22 the second, 23-27 the third; the rest spare. Kept as typed (not trimmed).
    rt::Array<rt::Bytes, 1, 35> IMAGE_SHEET_TEXT;
    // The picture file of slot n; empty after trimming means an empty slot.
    rt::Array<rt::Bytes, 1, 4> IMAGE_PATH;
    // The 30 lines of the comment window.
    rt::Array<rt::Bytes, 1, 30> COMMENT_LINE;
    // The picture file drawn last for a slot: its trimmed path, or "test1.bmp" after a JPEG
    // conversion.
    rt::Bytes DRAWN_IMAGE_FILE;
};
