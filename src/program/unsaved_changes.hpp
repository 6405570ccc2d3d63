#pragma once
// The unsaved-changes counter CHANGE_COUNTER. Every change of the examination (a counted key, one
// character in a header or value field, a date or staff choice, an image taken or removed) counts
// one. Start-up leaves 1 (0, then the date field's own change), and so does every Save, Open and
// clearing, once their own change events have run: one change by the user makes it 2, and from 2
// on New, Open and closing offer to save first.
#include <cstdint>

#include "program/quorvex.hpp"

// Start-up: no change yet.
void resetChangeCounter(Quorvex& q);

// One change of the examination, held at the counter's largest value.
void countChange(Quorvex& q);

// Whether New, Open and closing must offer to save first.
bool hasUnsavedChanges(const Quorvex& q);

// Before the change events of an action that is no change by the user (a save, an opened or
// cleared examination, the result window): the counter is set so far below the clean value that
// those events cannot make it ask. The action ends by setting the counter after its own events.
void suspendChangeCounting(Quorvex& q);

// After Save, Open and the clearing for a new record: once the change events that the action has
// queued have run, the counter is clean, so that one change by the user later makes New, Open and
// closing ask again.
void markCleanAfterOwnEvents(Quorvex& q);

// The counter as it stands, for an action to give back later (`setCounterAfterOwnEvents`,
// `restoreChangeCounter`).
std::int32_t changeCounterSnapshot(const Quorvex& q);

// After a window's Return: the counter goes back to `snapshot` when it moved by at most `margin`
// (the window's own fill-in steps). A count that stays was a real change: it is lifted to 2 when
// lower, so New, Open and closing ask before it is lost.
void restoreChangeCounter(Quorvex& q, std::int32_t snapshot, int margin);

// The same with the counter set back to `value` (what it was before an action that must not
// change it: printing, exporting, a cancelled result window).
void setCounterAfterOwnEvents(Quorvex& q, std::int32_t value);
