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

// "B_DATABASE.CSV" as it is written: "No." and the labels, then one line per stored record,
// deleted ones included, numbered from 1; each line is read straight from the record's bytes
// (only the exported fields, trimmed in place; marks kept, staff named by the stored list
// positions). Raises when "DATA_A.QV" cannot be read; no line but the labels when it is empty.
struct DatabaseExport {
    rt::Bytes lines;
    long records = 0;
};
DatabaseExport databaseExport(Quorvex& q);

}  // namespace results

// EXPORT this data, EXPORT database.
void BUTTON170_ON(Quorvex& q);
void BUTTON250_ON(Quorvex& q);
