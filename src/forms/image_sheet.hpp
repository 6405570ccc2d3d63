#pragma once
// What the image sheet's definition and its code share: the four picture slots' geometry, the
// names of the comment name buttons and the slots' buttons, and the seven text edits with their
// hidden line lists.
#include <array>
#include <string>

#include "forms/item_controls.hpp"

namespace forms::sheet {

// Every slot is 250 x 180 pixels; slot n's corner follows from its column and row.
inline constexpr int kSlotWidth = 250, kSlotHeight = 180;

struct SlotCorner {
    float left, top;
};
constexpr int slotColumn(int n) { return (n - 1) % 2; }
constexpr int slotRow(int n) { return (n - 1) / 2; }
constexpr SlotCorner slotCorner(int n) {
    return {static_cast<float>(420 + 270 * slotColumn(n)), static_cast<float>(30 + 259 * slotRow(n))};
}

// What the two columns place differently (right of the slot's left edge).
struct ColumnPlaces {
    int labelDx;        // "image n" below the frame
    int captionEditDx;  // the caption edit under the slot
    int viewButtonDx;   // "□"; "×" stands kRemoveButtonDx right of it
};
inline constexpr std::array<ColumnPlaces, 2> kColumn = {{{2, 0, 224}, {5, 3, 227}}};
inline constexpr int kRemoveButtonDx = 14;
// Below the slot's top: the label, the two buttons, the caption edit, and (per row) the file name
// written inside the frame (the lower row's stands 2 pixels higher).
inline constexpr int kLabelDy = 186, kButtonDy = 187, kCaptionEditDy = 208;
inline constexpr std::array<int, 2> kNameDy = {167, 165};
inline constexpr int kNameDx = 5;

// Comment k's name button (BUTTON174..BUTTON176), slot n's "×" that removes its picture
// (BUTTON180..BUTTON183) and its "□" that shows the picture in the view (BUTTON234..BUTTON237).
inline std::string commentNameButton(int k) { return buttonName(173 + k); }
inline std::string removeButton(int n) { return buttonName(179 + n); }
inline std::string viewButton(int n) { return buttonName(233 + n); }

// The seven text edits in the order they are filled and read back: the edit, its hidden line
// list, the first of its IMAGE_SHEET_TEXT slots and how many lines are kept.
struct SheetText {
    const char* edit;
    const char* list;
    int firstSlot;
    int lines;
};
inline constexpr std::array<SheetText, 7> kTexts = {{
    {"EDIT157", "LIST10", 1, 2},
    {"EDIT158", "LIST11", 3, 2},
    {"EDIT159", "LIST12", 5, 2},
    {"EDIT160", "LIST13", 7, 2},
    {"EDIT162", "LIST7", 9, 9},
    {"EDIT163", "LIST8", 18, 5},
    {"EDIT164", "LIST9", 23, 5},
}};

}  // namespace forms::sheet
