#pragma once
// Module variables of counting: the counts, the sound and target settings and the key-capture
// state.
#include <array>
#include <cstdint>

#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

// The main-window controls of one item.
struct ItemControlRefs {
    rt::Control* name = nullptr;      // name button
    rt::Control* add = nullptr;       // add button
    rt::Control* subtract = nullptr;  // subtract button
    rt::Control* count = nullptr;     // count field (multi-line, the master copy of the count)
    rt::Control* percent = nullptr;   // percentage field (single-line, read-only)
};

struct CountingState {
    // Main-window controls, bound when start-up takes the window.
    rt::Control* CHECK33 = nullptr;                       // "Sound On"
    rt::Array<rt::Control*, 1, 12> OPTIONAL_NAME_BUTTON;  // BUTTON139..BUTTON150, the optional values' names

    // False when "sound" exists but start-up could not read it (its write then refuses).
    bool SOUND_LOADED = true;
    // Counts in 32 bits; the add actions stop at 9999, the subtract actions at 0.
    rt::Array<std::int32_t, 1, 32> ITEM_COUNT;
    rt::Bytes SOUND_ON;       // "1" when the count sounds are on
    rt::Bytes WAVE_FILE;      // the chosen wave sound's path, "" for none
    rt::Bytes TARGET_COUNT;   // the total at which the count-reached message shows
    int KEYBOARD_MODE = 0;    // 1 while the key-capture field was last given the focus by EDI7_FOCUSIDOU
    int REFOCUS_REQUEST = 0;  // 1: the next focus loss of the key-capture field is undone at once
    int SKIP_WAVE_ONCE = 0;   // 1: the next display refresh plays no count sound

    // The counting controls of the main window, bound by name once when start-up binds the
    // main window.
    struct Bound {
        std::array<ItemControlRefs, 33> items{};    // 1..32
        std::array<rt::Control*, 4> groupFields{};  // 1..3: EDIT68..EDIT70
        rt::Control* total = nullptr;               // EDIT71
        rt::Control* key = nullptr;                 // EDIT7, the hidden key-capture field
    } bound;
};
