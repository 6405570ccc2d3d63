#pragma once
// The text of an item's percentage field, with its reference mark.
#include "reference/interval_mark.hpp"
#include "rt/bytes.hpp"

namespace counting {

// The percentage field's text: the percentage with one decimal, trimmed, followed by its mark,
// judged on the one-decimal value. An unnamed item whose percentage reads 0 shows nothing.
rt::Bytes percentFieldText(float percent, bool named, const reference::Bounds& bounds, int sex);

}  // namespace counting
