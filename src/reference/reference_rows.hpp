#pragma once
// The rows of the reference-interval window: each row's label, its line in LIST5, and the list
// filled from the file.
#include "program/quorvex.hpp"
#include "reference/kijun_file.hpp"
#include "rt/array.hpp"

namespace reference {

// Labels of rows 1..47: the trimmed name of the item (slots 1..32), the group (33..35) or the
// optional value (slots 38..49 for rows 36..47), or the default name when that is blank
// ("ITEM_07", "SUM OF ITEM_2", "OTH_12"). Entry 0 and entries 48..100 are empty.
using RowLabels = rt::Array<rt::Bytes, 0, 100>;
RowLabels rowLabels(const Quorvex& q);

// The 133-byte line of a row in LIST5: the label in 20 bytes, then " | " and each bound in 16
// bytes, then 37 blanks. Each column is its text trimmed, cut at a character boundary and padded
// with blanks, so a cut never leaves half a character and every line stays aligned.
rt::Bytes listLine(const rt::Bytes& label, const Row& bounds);

}  // namespace reference

// REF_LIST_FILL: empties LIST5 and, when the file is there, lists its lines (at most `limit` of
// them) and counts every line in RECORD_COUNT; a missing file leaves RECORD_COUNT as it was.
// A file that cannot be read is reported in the "ERROR" box and leaves the list empty; a damaged
// one (54) goes to the program-wide handler.
void REF_LIST_FILL(Quorvex& q, rt::Control& list, const reference::RowLabels& labels, int limit);
