#pragma once
// The image sheet and the comment lines of the current examination.
#include <cstdint>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/canvas.hpp"
#include "rt/forms.hpp"

struct ImagesState {
    // Window object variables: empty until the window is created into them, empty again once
    // it is gone.
    rt::FormRef FORM8;   // the image sheet
    rt::FormRef FORM11;  // the picture view
    rt::FormRef FORM16;  // the comment window

    // The sheet's texts: slots 1-8 the two caption lines of images 1-4, 9-17 the first named
    // comment, 18-22 the second, 23-27 the third; the rest spare. Kept as typed (not trimmed).
    rt::Array<rt::Bytes, 1, 35> IMAGE_SHEET_TEXT;
    // The picture file of slot n; empty after trimming means an empty slot.
    rt::Array<rt::Bytes, 1, 4> IMAGE_PATH;
    // The 30 lines of the comment window.
    rt::Array<rt::Bytes, 1, 30> COMMENT_LINE;

    // The picture file drawn last: a slot's own BMP, or the BMP a JPEG was converted into.
    rt::Bytes DRAWN_IMAGE_FILE;
    // The slot the picture view shows, "1" to "4".
    rt::Bytes SHOWN_IMAGE_NO;
    // The unsaved-changes counter when the image sheet, and when the comment window, opened.
    std::int32_t SHEET_CHANGE_SNAPSHOT = 0;
    std::int32_t COMMENT_CHANGE_SNAPSHOT = 0;

    // The picture the view shows (named by its file), kept while the view is open so that a
    // resize redraws it without reading the file again (nothing rewrites it meanwhile).
    rt::Picture viewPicture;
};
