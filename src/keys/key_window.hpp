#pragma once
// The key window FORM4: opened from the main window's "keyboard" spot, it shows each item's add
// and subtract key in a field of its own; RECORD puts the typed keys in force, CANCEL drops them.
#include "program/quorvex.hpp"

void FORM4_START(Quorvex& q);
void BUTTON161_ON(Quorvex& q);  // CANCEL
void BUTTON162_ON(Quorvex& q);  // RECORD

namespace keys {

// An item's label on the key window: its name without blanks, cut to 7 bytes at a character
// boundary, or "ITEM_nn" for an item without a name.
struct ItemLabel {
    rt::Bytes text;
    bool named;  // black when named, grey otherwise
};
ItemLabel itemLabel(const rt::Bytes& name, int item);

// The key window's way out, for CANCEL and RECORD alike: the window goes and the main window
// takes the keyboard again with the focus on the key-capture field.
void closeKeyWindow(Quorvex& q);

}  // namespace keys
