#pragma once
// The names and places of each item's controls on the main window, shared by the window's
// definition and the counting code. Items stand in 4 rows of 8;
// item i lies in column c = (i - 1) mod 8 and row r = (i - 1) div 8. Every item's controls follow
// one numbering rule except items 1 and 2, whose add and subtract buttons and count and
// percentage fields kept the numbers of the window's first layout.
#include <string>

namespace forms {

inline constexpr int kItems = 32;

struct ItemControlNames {
    int nameButton;      // BUTTON<n>: shows and renames the item
    int addButton;       // BUTTON<n>: adds one
    int subtractButton;  // BUTTON<n>: takes one away
    int countField;      // EDIT<n>: the count (multi-line, digits)
    int percentField;    // EDIT<n>: the percentage and reference mark
};

// The exceptions to the numbering rule.
inline constexpr ItemControlNames kItem1{7, 1, 2, 2, 5};
inline constexpr ItemControlNames kItem2{8, 4, 5, 4, 6};

constexpr ItemControlNames itemControls(int item) {
    if (item == 1) return kItem1;
    if (item == 2) return kItem2;
    return {6 + item, 36 + item, 66 + item, 5 + item, 35 + item};
}

// Top-left corner of the item's cell: its name button. The count field and percentage field lie
// 21 pixels lower, the add and subtract buttons 42 pixels lower; the right-hand column of the cell
// starts 49 pixels right of the left-hand one.
inline constexpr int kColumnPitch = 119, kRowPitch = 84;
constexpr int cellX(int item) { return 35 + kColumnPitch * ((item - 1) % 8); }
constexpr int cellY(int item) { return 301 + kRowPitch * ((item - 1) / 8); }

// The three groups' name buttons (no BUTTON130), their sum fields, and the total field.
constexpr int groupNameButton(int group) { return group == 1 ? 129 : 129 + group; }
constexpr int groupField(int group) { return 67 + group; }  // EDIT68..EDIT70
inline constexpr int kTotalField = 71;

inline std::string buttonName(int n) { return "BUTTON" + std::to_string(n); }
inline std::string editName(int n) { return "EDIT" + std::to_string(n); }

}  // namespace forms
