#pragma once
// The result window's list: one line per stored result that is not deleted, newest first.
#include <optional>

#include "program/quorvex.hpp"
#include "results/result_records.hpp"
#include "rt/records.hpp"

namespace results {

inline constexpr int kListLineLength = 129;
// Record numbers beyond the six-digit column are not listed (their number could not be read back).
inline constexpr long kLargestListedRecord = 999999;

// The line of running number n for record R: numbers right-aligned, the trimmed header fields
// left-aligned and cut at a character boundary to their columns; always 129 bytes.
rt::Bytes resultListLine(long n, long record, const RecordA& a);
// The 8 characters of a line that carry its record number (a blank, six digits, a blank).
rt::Bytes recordNumberText(const rt::Bytes& line);
// Their numeric value.
long recordNumber(const rt::Bytes& line);

// "DATA_A.QV" opened to be read: read-only, so a data folder the operator may only read still
// lists and searches its results. A missing file is made empty when `create` (only that needs the
// write; one that cannot be made raises 63, as missing), otherwise nothing comes back. A file
// that is there but cannot be opened raises its error.
std::optional<rt::RecordFile> openValuesToRead(Quorvex& q, bool create);

// The lines for the newest stored results that are not deleted, at most the display count's
// numeric value of them. `create`: a missing "DATA_A.QV" is created empty (its folder must be
// there), only while no change may be under way that cannot be taken back or seen
// (takeBackUnfinishedChange); otherwise a missing file lists nothing. A folder or file that cannot
// be read raises.
std::vector<rt::Bytes> resultListLines(Quorvex& q, bool create = true);

}  // namespace results

// Adds the lines of the stored results to LIST4 (it does not empty it first).
void FILL_RESULT_LIST(Quorvex& q);
