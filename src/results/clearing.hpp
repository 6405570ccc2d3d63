#pragma once
// Clearing the main window for a new examination, and the group-sum view around a save.
#include "program/quorvex.hpp"

// Today's date, no staff chosen, empty header, values, counts, percentages and group sums, the
// total "0", the chart area blanked, no image-sheet texts, pictures or comments; the subject's
// sex unset; the focus back on the key-capture field.
void SYOKIKA(Quorvex& q);

namespace results {

// The group sums shown as percentages for storing: the boxes set, the mode "1", one refresh
// without the count sound. "SUMOI_HYOU" is not rewritten.
void showGroupPercentages(Quorvex& q);
// The stored group-sum view back ("SUMOI_HYOU", "1" when missing or empty) and one refresh
// without the count sound.
void restoreGroupView(Quorvex& q);

// The unsaved-changes counter set to `value` once the change events the running action has
// queued have run (a key typed meanwhile still counts on from it).
void setCounterAfterOwnEvents(Quorvex& q, std::int32_t value);

}  // namespace results
