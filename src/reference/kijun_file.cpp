/*
 * Moves the reference-interval file to and from the table. readKijunRows reads every line first,
 * KIJUN_LOAD copies at most 50 of them into rows 1..50, and KIJUN_SAVE writes the table back. For
 * lines past row 50, KIJUN_SAVE writes what the passed vector holds, so lines the table cannot
 * take survive as they were read.
 */
#include "reference/kijun_file.hpp"

#include <algorithm>

#include "reference/reference_read.hpp"
#include "rt/files.hpp"

namespace reference {

std::vector<Row> readKijunRows() {
    rt::TextListReader file(referenceTableFile());
    std::vector<Row> rows;
    while (!file.atEnd()) {
        Row row;
        for (rt::Bytes& item : row) item = file.readItem();
        rows.push_back(std::move(row));
    }
    return rows;
}

Row tableRow(const Quorvex& q, int row) {
    const ReferenceState& r = q.reference;
    return {r.REF_LOWER_MALE(row), r.REF_UPPER_MALE(row), r.REF_LOWER_FEMALE(row), r.REF_UPPER_FEMALE(row)};
}

void setTableRow(Quorvex& q, int row, const Row& bounds) {
    ReferenceState& r = q.reference;
    r.REF_LOWER_MALE(row) = bounds[0];
    r.REF_UPPER_MALE(row) = bounds[1];
    r.REF_LOWER_FEMALE(row) = bounds[2];
    r.REF_UPPER_FEMALE(row) = bounds[3];
}

}  // namespace reference

using reference::Row;

bool KIJUN_EXISTS() { return rt::entryFound(reference::referenceTableFile()); }

std::vector<Row> KIJUN_LOAD(Quorvex& q) {
    std::vector<Row> rows = reference::readKijunRows();
    // Only rows 1..50 take file lines: a 60-line file fills rows 1..50 and still returns all 60.
    const int stored = std::min(static_cast<int>(rows.size()), 50);
    for (int k = 1; k <= stored; ++k) reference::setTableRow(q, k, rows[static_cast<size_t>(k - 1)]);
    return rows;
}

void KIJUN_SAVE(Quorvex& q, const std::vector<Row>& loaded) {
    // Every save writes one line at least: a save after a load of no lines writes row 1.
    const int n = std::max(1, static_cast<int>(loaded.size()));
    std::vector<std::vector<rt::Bytes>> lines;
    lines.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
        // k passes 50 only when loaded has that many lines, so loaded[k - 1] is in range there.
        const Row row = reference::inTable(k) ? reference::tableRow(q, k) : loaded[static_cast<size_t>(k - 1)];
        lines.emplace_back(row.begin(), row.end());
    }
    rt::writeTextList(reference::referenceTableFile(), lines);
}
