#pragma once
// The hand-over between a multi-line text edit and the variables it fills: after every change
// the edit's text is split into a hidden line list, and the window's Return reads the lines back
// from that list. One rule for the seven edits of the image sheet and the comment window.
#include <vector>

#include "program/quorvex.hpp"

// Counts one change, refills `list` from the whole text of `edit` and scrolls the edit back to its
// first line and column. Entry 1 is the first line without its blanks; every later entry is LF,
// the line as typed, CR. The working text is the trimmed text with CR LF appended, so a text that
// ends with a line break gives an empty last entry. The whole text is split, however long.
void LINE_LIST_FILL(Quorvex& q, rt::Control& edit, rt::Control& list);

namespace images {

// The first `count` lines of a line list as they are stored: without the LF in front of the later
// lines, cut before a CR, without trailing blanks; a line the list does not hold is empty.
std::vector<rt::Bytes> linesOf(const rt::Control& list, int count);

}  // namespace images
