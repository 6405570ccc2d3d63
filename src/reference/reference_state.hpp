#pragma once
// The reference-interval table: rows 1..32 for the items, 33..35 for the groups, 36..47 for the
// optional values. An empty text is no limit.
#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct ReferenceState {
    // Window object variables: empty until the window is created into them, empty again once
    // it is gone.
    rt::FormRef FORM14;  // the reference-interval window

    rt::Array<rt::Bytes, 0, 50> REF_LOWER_MALE;
    rt::Array<rt::Bytes, 0, 50> REF_UPPER_MALE;
    rt::Array<rt::Bytes, 0, 50> REF_LOWER_FEMALE;
    rt::Array<rt::Bytes, 0, 50> REF_UPPER_FEMALE;

    // The latest verdict of optional value k (1..12): " L", " H" or "" (entries 0 and 13 unused).
    // No file holds the marks; a stored result keeps only the values.
    rt::Array<rt::Bytes, 0, 13> OPTIONAL_VALUE_MARK;

    // Start-up read of "KIJUN.DA": the number of rows the file held (0 when there was none).
    int READ_COUNTER = 0;
};
