#pragma once
// Module variables of counting: the item names and settings record, the counts, the unsaved-
// changes counter and the key-capture state.
#include <cstdint>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct CountingState {
    // The settings record "KISODATA" in memory: slots 1-32 item names, 33-35 group names,
    // 36 target count, 37 histogram bars, 38-49 optional value names, 50 the chosen wave sound.
    rt::Array<rt::Bytes, 1, 60> KISODATA_FIELD;
    // Counts in 32 bits; the add actions stop at 9999, the subtract actions at 0.
    rt::Array<std::int32_t, 1, 32> ITEM_COUNT;
    // Unsaved changes; at 2 or more, New, Open and closing ask whether to save first.
    std::int32_t CHANGE_COUNTER = 0;
    rt::Bytes SOUND_ON;     // "1" when the count sounds are on
    rt::Bytes WAVE_FILE;    // the chosen wave sound's path, "" for none
    int KEYBOARD_MODE = 0;  // 1 while the key-capture field holds the focus
    int SUBJECT_SEX = 0;    // 0 unset, 1 male, 2 female

    // Main-window controls bound at start-up.
    rt::Control* EDIT7 = nullptr;  // the hidden key-capture field
};
