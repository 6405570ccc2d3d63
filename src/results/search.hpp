#pragma once
// Searching the stored results by a part of the name or by ID, and the search row of the result
// window (mode box, Reset, the search field's input method).
#include <vector>

#include "program/quorvex.hpp"

namespace results {

// Whether `part` occurs in `name` starting at a character of its own (never at the second byte of
// a double-byte character).
bool nameContains(const rt::Bytes& name, const rt::Bytes& part);

struct SearchOutcome {
    std::vector<rt::Bytes> lines;  // the hits' list lines, newest first
    bool stopped = false;          // Esc or Space pressed during the search
};
// The stored results that match: by name (SEARCH_MODE "1") or by ID value; at most the display
// count. Each hit sounds and pauses as it is listed when `announce`. A missing "DATA_A.QV" is made
// empty as the list makes it, and while a change may be under way that cannot be taken back or
// seen (takeBackUnfinishedChange false) nothing is made and nothing found. Raises when "DATA_A.QV"
// cannot be read.
SearchOutcome searchResults(Quorvex& q, const rt::Bytes& text, bool announce = true);

}  // namespace results

void BUTTON232_ON(Quorvex& q);
void EDIT171_CHANGE(Quorvex& q);
void BUTTON233_ON(Quorvex& q);
void EDIT171_SETFOCUS(Quorvex& q);
void EDIT172_SETFOCUS(Quorvex& q);
void FORM10_MOUSEDOWN(Quorvex& q, rt::EventArgs& a);
void FORM10_MOUSEMOVE(Quorvex& q, rt::EventArgs& a);

void registerSearchProcedures(Quorvex& q);
