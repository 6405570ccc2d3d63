#pragma once
// The examination on the main window as one stored result, and back.
#include "images/sheet.hpp"
#include "people/patient_header.hpp"
#include "results/result_store.hpp"

namespace results {

// The main window's fields (trimmed), the staff positions, the image sheet and the comments.
StoredResult currentResult(Quorvex& q);

// The header and the sheet of a stored result, and back.
people::Header headerOf(const RecordA& a);
void putHeader(RecordA& a, const people::Header& h);
images::Sheet sheetOf(const StoredResult& r);
void putSheet(StoredResult& r, const images::Sheet& sheet);

// The first optional value (1..12) whose trimmed text is longer than its 7-byte slot; 0 when all fit.
int optionalValueTooLong(Quorvex& q);

}  // namespace results
