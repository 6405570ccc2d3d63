#pragma once
// The steps that the counting actions share: one more or one less of an item, the count's text,
// the count sound, and the texts of the counting messages.
#include <cstdint>

#include "program/quorvex.hpp"

namespace counting {

inline constexpr std::int32_t kMaxCount = 9999;
// A count typed or read back outside this range keeps the item's previous count.
inline constexpr std::int32_t kLowestCount = -32768, kHighestCount = 32767;

// A count as its field shows it after an add: decimal digits, a minus sign when negative.
rt::Bytes countText(std::int32_t count);

// The count field's value, to the nearest whole number, as the item's count. A value outside the
// count range keeps the previous count, and the field shows that count again (empty for 0).
void readCountField(Quorvex& q, int item);

// Add path: one more, held at 9999, written to the count field (also "0").
void addOne(Quorvex& q, int item);
// Subtract path: one less; 0 or below becomes 0 with an empty count field.
void takeOne(Quorvex& q, int item);

// Every field of the counting display empty, in the order of their numbers (EDIT2, EDIT4 to
// EDIT70: counts, percentages, the key-capture field, group sums), the total last.
void emptyCountingDisplay(Quorvex& q);

// The count-sound play sequence on the device "wave1". The mouse pointer is set to `pointer`
// before the play command when it is 0 or above.
void playCountSound(Quorvex& q, int pointerBeforePlay = -1);

// Message texts, byte for byte.
rt::Bytes targetReachedText(const rt::Bytes& targetCount);

}  // namespace counting
