#pragma once
// The group editor FORM2's names and places that its definition and the code drawing on it share.
// Item i's box stands in 4 rows of 8: row r = (i - 1) div 8, column c = (i - 1) mod 8; its label
// is drawn 7 pixels right of the box and 2 pixels above its top.
#include <string>

namespace forms {

inline constexpr int kEditorColumnPitch = 119, kEditorRowPitch = 49;
constexpr int memberBoxX(int item) { return 28 + kEditorColumnPitch * ((item - 1) % 8); }
constexpr int memberBoxY(int item) { return 63 + kEditorRowPitch * ((item - 1) / 8); }
constexpr int memberLabelX(int item) { return memberBoxX(item) + 21; }
constexpr int memberLabelY(int item) { return memberBoxY(item) - 2; }

inline std::string memberBoxName(int item) { return "CHECK" + std::to_string(item); }
inline constexpr const char* kCountMessageBox = "CHECK47";
inline constexpr const char* kTargetCountField = "EDIT182";
inline constexpr const char* kEditorCancel = "BUTTON135";
inline constexpr const char* kEditorRecord = "BUTTON136";

}  // namespace forms
