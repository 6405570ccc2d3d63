#pragma once
// The key window's grid, shared by its definition and the key-assignment code. Items stand in 4
// columns of 8: item i lies in column c = (i - 1) div 8 and row r = (i - 1) mod 8. Its add key is
// typed into EDIT(90 + 16c + r), its subtract key into the field numbered 8 higher; the columns
// were placed by hand, so their x positions are a table.
#include <array>

namespace forms {

inline constexpr int kKeyItems = 32;
inline constexpr int kFirstKeyField = 90, kLastKeyField = 153;  // EDIT90..EDIT153

inline constexpr const char* kKeyCancelButton = "BUTTON161";
inline constexpr const char* kKeyRecordButton = "BUTTON162";

constexpr int keyColumn(int item) { return (item - 1) / 8; }
constexpr int keyRow(int item) { return (item - 1) % 8; }

constexpr int addKeyField(int item) { return kFirstKeyField + 16 * keyColumn(item) + keyRow(item); }
constexpr int subtractKeyField(int item) { return addKeyField(item) + 8; }

// Which item a key field belongs to, and whether it holds the subtract key.
struct KeyFieldPlace {
    int item;
    bool subtract;
};
constexpr KeyFieldPlace keyFieldPlace(int field) {
    const int k = field - kFirstKeyField;
    return {8 * (k / 16) + k % 8 + 1, k % 16 >= 8};
}

// The next field of the Enter ring: add key i, subtract key i, add key i + 1, ..., and from the
// subtract key of item 32 back to the add key of item 1.
constexpr int nextKeyField(int field) {
    const KeyFieldPlace p = keyFieldPlace(field);
    return p.subtract ? addKeyField(p.item % kKeyItems + 1) : subtractKeyField(p.item);
}

// Geometry, client pixels: the fields are square; the subtract field stands right of the add field.
inline constexpr int kKeyFieldSize = 21;
inline constexpr int kSubtractFieldOffset = 35;
inline constexpr std::array<int, 4> kAddFieldX = {112, 280, 455, 623};
inline constexpr std::array<int, 4> kItemLabelX = {30, 200, 370, 540};
inline constexpr std::array<int, 4> kColumnHeaderX = {113, 283, 453, 623};
inline constexpr int kColumnHeaderY = 42;

constexpr int keyFieldX(int field) {
    const KeyFieldPlace p = keyFieldPlace(field);
    return kAddFieldX[static_cast<size_t>(keyColumn(p.item))] + (p.subtract ? kSubtractFieldOffset : 0);
}
constexpr int keyFieldY(int field) { return 63 + 28 * keyRow(keyFieldPlace(field).item); }
// The item's label: one pixel below the top of its row's fields.
constexpr int itemLabelX(int item) { return kItemLabelX[static_cast<size_t>(keyColumn(item))]; }
constexpr int itemLabelY(int item) { return 64 + 28 * keyRow(item); }

}  // namespace forms
