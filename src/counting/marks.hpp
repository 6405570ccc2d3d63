#pragma once
// The reference mark of a percentage, and the text of an item's percentage field.
#include "rt/bytes.hpp"

namespace counting {

// One row of the reference-interval table; a bound that is blank after trimming is no bound.
struct Bounds {
    const rt::Bytes& lowerMale;
    const rt::Bytes& upperMale;
    const rt::Bytes& lowerFemale;
    const rt::Bytes& upperFemale;
};

// How a woman (sex 2) is judged when neither female bound of the row is set: by the male pair
// (percentages of items and groups), or not at all (the optional values).
enum class WomanWithoutBounds { MalePair, NoMark };

// " L" below the interval, " H" above it, "" inside or without bounds; both comparisons strict.
// For a woman (sex 2) the female pair decides whenever one of its bounds is set; only when both
// are blank does the male pair decide (or, with NoMark, nothing), as the male pair does for every
// other subject.
const char* referenceMark(double percent, const Bounds& bounds, int sex,
                          WomanWithoutBounds without = WomanWithoutBounds::MalePair);

// The percentage field's text: the percentage with one decimal, trimmed, followed by its mark,
// judged on the one-decimal value. An unnamed item whose percentage reads 0 shows nothing.
rt::Bytes percentFieldText(float percent, bool named, const Bounds& bounds, int sex);

}  // namespace counting
