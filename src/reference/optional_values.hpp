#pragma once
// The twelve optional measured values of the main window: their names, values and L/H marks.
// Value k (1..12) stands in column c = (k - 1) mod 4 and row r = (k - 1) div 4: name button
// BUTTON(138 + k), value field EDIT(71 + k), name slot 37 + k, reference row 35 + k, and its mark
// spot (18 x 20) right of the field.
#include "program/quorvex.hpp"

// Wipes the twelve mark spots beside the value fields (New, Save, a patient taken from the master
// and an opened result call it). OPTIONAL_VALUE_MARK keeps its verdicts.
void KESU(Quorvex& q);

namespace reference {

// The verdict on value k's text against reference row 35 + k: " L" below, " H" above, "" inside,
// without bounds, or when the text's numeric value is 0 (empty, zero, no number). A woman
// (SUBJECT_SEX 2) is judged by the female pair alone; everyone else by the male pair.
rt::Bytes optionalValueVerdict(const Quorvex& q, int k, const rt::Bytes& value);
// The same verdict on a number, a 0 included: the sexes' rule that the screen and the report share.
rt::Bytes optionalValueVerdictOn(const Quorvex& q, int k, double value);

// Value k's mark computed from its field as it stands now (the report recomputes the twelve at
// print time with it).
rt::Bytes optionalValueMark(Quorvex& q, int k);

// Wipes value k's mark spot and draws OPTIONAL_VALUE_MARK(k) there: the letter in red with its
// white shadow (an opened result draws the loaded values' marks with it).
void drawOptionalValueMark(Quorvex& q, int k);

// The change procedure of value k's field (EDIT72_CHANGE .. EDIT83_CHANGE); its name button is
// counting's, whose one rename routine serves items, groups and optional values alike.
void optionalValueChange(Quorvex& q, int k);

}  // namespace reference
