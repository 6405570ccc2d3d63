#pragma once
// The reference-interval file "XR_SYSTEM\KIJUN.DA": line k holds row k of the table, four quoted
// items (lower male, upper male, lower female, upper female). The table holds rows 0..50.
#include <array>
#include <vector>

#include "program/quorvex.hpp"

namespace reference {

// The four items of one line, as read.
using Row = std::array<rt::Bytes, 4>;

// Every line of the file, four items a line, read whole before anything uses it. Raises what the
// reader raises: 54 when the items run out inside a line, 58 for a second quote after a closing
// one, 63/75 when the entry cannot be read.
std::vector<Row> readKijunRows();

// The four bounds of row `row` of the table.
Row tableRow(const Quorvex& q, int row);
void setTableRow(Quorvex& q, int row, const Row& bounds);

// Whether an entry of the table's row number exists (rows 0..50).
constexpr bool inTable(int row) { return row >= 0 && row <= 50; }

}  // namespace reference

// Whether the file is there: a directory search for the exact name, so a folder of that name
// counts as present (and then cannot be read).
bool KIJUN_EXISTS();

// Reads the whole file, then fills rows 1..n of the table from it (rows the file does not reach
// keep what they held). Nothing is stored unless every line was read. The result holds every line
// read: n is its size; lines past row 50 are kept there as read and never reach the table.
std::vector<reference::Row> KIJUN_LOAD(Quorvex& q);

// Rewrites the file whole (through a temporary file, so a failed rewrite leaves the old file) with
// as many lines as `loaded` holds, one line at least: rows up to 50 from the table, the lines past
// the table as they were read. Raises the file layer's error when the file cannot be written.
void KIJUN_SAVE(Quorvex& q, const std::vector<reference::Row>& loaded);
