#pragma once
// The reference-interval window FORM14: what its definition and its code share. Five columns
// stand side by side under framed headings: the row label, then the four bounds.
#include <array>

namespace forms::referenceWindow {

struct Column {
    const char* field;  // the field under the heading
    int x, width;       // the field's left edge and width; the heading's frame spans the same
    const char* heading;
    float headingSize;  // character height of the heading
    float headingX, headingY;
};

inline constexpr int kFieldTop = 84, kFieldHeight = 24;
// The frame above a field: from (x, 56) to (x + width - 2, 82), its white shadow one pixel lower right.
inline constexpr int kFrameTop = 56, kFrameBottom = 82;

inline constexpr std::array<Column, 5> kColumns = {{
    {"EDIT178", 28, 194, "ITEM", 19, 100, 60},
    {"EDIT174", 224, 173, "LOWER(MALE)", 14, 271, 63},
    {"EDIT175", 399, 166, "UPPER(MALE)", 14, 442, 63},
    {"EDIT176", 567, 166, "LOWER(FEMALE)", 14, 604, 63},
    {"EDIT177", 735, 182, "UPPER(FEMALE)", 14, 781, 63},
}};

// The four bound fields in the order of a row's bounds (lower male, upper male, lower female,
// upper female), which is also the order Enter walks them in; EDIT178 shows the row's label.
inline constexpr std::array<const char*, 4> kBoundFields = {"EDIT174", "EDIT175", "EDIT176", "EDIT177"};
inline constexpr const char* kLabelField = "EDIT178";

}  // namespace forms::referenceWindow
