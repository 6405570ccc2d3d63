#pragma once
// The reference mark: where a value lies against its row of the reference-interval table.
#include "reference/reference_state.hpp"
#include "rt/bytes.hpp"

namespace reference {

// One row of the reference-interval table; a bound that is blank after trimming is no bound.
struct Bounds {
    const rt::Bytes& lowerMale;
    const rt::Bytes& upperMale;
    const rt::Bytes& lowerFemale;
    const rt::Bytes& upperFemale;
};

// Row `row` of the table (1..32 the items, 33..35 the groups, 36..47 the optional values).
Bounds rowBounds(const ReferenceState& table, int row);

// How a woman (sex 2) is judged when neither female bound of the row is set: by the male pair
// (percentages of items and groups), or not at all (the optional values).
enum class WomanWithoutBounds { MalePair, NoMark };

// " L" below the interval, " H" above it, "" inside or without bounds; both comparisons strict.
// For a woman (sex 2) the female pair decides whenever one of its bounds is set; only when both
// are blank does the male pair decide (or, with NoMark, nothing), as the male pair does for every
// other subject.
const char* referenceMark(double value, const Bounds& bounds, int sex,
                          WomanWithoutBounds without = WomanWithoutBounds::MalePair);

}  // namespace reference
