#pragma once
// The key assignment: one add key and one subtract key (one byte each) per item, and the key
// display on the add and subtract buttons.
#include "rt/array.hpp"
#include "rt/bytes.hpp"
#include "rt/forms.hpp"

struct KeysState {
    // Window object variables: empty until the window is created into them, empty again once
    // it is gone.
    rt::FormRef FORM4;  // the key assignment window

    // Entries 1..32: the item's key, "" for none or exactly one byte; 0 and 33 are never set.
    rt::Array<rt::Bytes, 0, 33> ADD_KEY;
    rt::Array<rt::Bytes, 0, 33> SUBTRACT_KEY;
    // Every add and subtract key joined: add 1, subtract 1, add 2, ...
    rt::Bytes ASSIGNED_KEYS;
    // False when "KEYBOAD" exists but start-up could not read it: the record is then never
    // rewritten in this run, so the stored keys are not replaced by empty ones.
    bool KEY_ASSIGN_LOADED = true;

    // The key-display setting ("key_di") as last read or stored: shown when its value is 1.
    rt::Bytes KEY_DISPLAY_FLAG;
    // False when "key_di" exists but could not be read (its write then refuses).
    bool KEY_DISPLAY_LOADED = true;
    rt::Control* CHECK43 = nullptr;  // "Show Key"
};
