#pragma once
// The CSV exports for a spreadsheet program: the examination on screen ("BOOK_01.CSV") and every
// stored result ("B_DATABASE.CSV"). Both use one column rule; neither changes what counts as
// unsaved.
#include <vector>

#include "people/header_fields.hpp"
#include "program/quorvex.hpp"
#include "results/result_records.hpp"

namespace results {

// A percentage text without its " L"/" H" mark: the bytes before the first "H", "L" or blank among
// its first ten, trimmed.
rt::Bytes cutReferenceMark(const rt::Bytes& text);

// The columns of an export row: the date, the patient's fields, the two staff, the optional
// values, the items' percentages, the group sums and two blank columns.
inline constexpr size_t kExportColumns = 1 + people::kHeaderFields.size() + 2 + kOptionalValues + kItems + kGroups + 2;

// The column labels, from the current names and captions.
std::vector<rt::Bytes> exportLabels(Quorvex& q);
// The values of the examination on screen (marks cut from the percentages).
std::vector<rt::Bytes> screenExportValues(Quorvex& q);
// The values of a stored result (marks kept, staff named by the stored list positions).
std::vector<rt::Bytes> storedExportValues(Quorvex& q, const RecordA& a);

// The rows of "B_DATABASE.CSV": "No." and the labels, then one row per stored record, deleted
// ones included. Raises when "DATA_A.QV" cannot be read; no rows but the header when it is empty.
std::vector<std::vector<rt::Bytes>> databaseExportRows(Quorvex& q);

}  // namespace results

// EXPORT this data, EXPORT database.
void BUTTON170_ON(Quorvex& q);
void BUTTON250_ON(Quorvex& q);
