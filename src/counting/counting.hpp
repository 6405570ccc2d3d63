#pragma once
// Counting: its event procedures and the unsaved-changes counter.
#include "program/quorvex.hpp"

void registerCountingProcedures(Quorvex& q);

// After Save, Open and the clearing for a new record: once the change events that the action
// has queued have run, the unsaved-changes counter is clean (1, the value start-up leaves), so
// that one change by the user later makes New, Open and closing ask again.
void markCleanAfterOwnEvents(Quorvex& q);
// The same with the counter set back to `value` (what it was before an action that must not
// change it: printing, exporting, a cancelled result window).
void setCounterAfterOwnEvents(Quorvex& q, std::int32_t value);
// Start-up: no unsaved changes yet.
void resetChangeCounter(Quorvex& q);
