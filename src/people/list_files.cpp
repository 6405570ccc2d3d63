/*
 * Reads and writes the patient master as a text list of six items per line, and builds the
 * numbered fixed-width rows of the patient list. readMaster goes through readRows, writeMaster
 * drops lines that are blank after trimming, and masterRows formats each line that lists a patient
 * and records its index in the line vector.
 */
#include "people/list_files.hpp"

#include "rt/dirs.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"
#include "rt/textlist.hpp"

namespace people {

const rt::Bytes& masterFile() {
    static const rt::Bytes name = "XR_SYSTEM\\MEIBO_DOC";
    return name;
}

bool masterFound() { return rt::entryFound(masterFile()); }

std::vector<std::vector<rt::Bytes>> readRows(const rt::Bytes& file, size_t items) {
    std::vector<std::vector<rt::Bytes>> rows;
    rt::TextListReader reader(file);
    while (!reader.atEnd()) {
        std::vector<rt::Bytes> row(items);
        // A row cut short by the end of the file keeps its remaining items empty, so every row has
        // exactly `items` entries.
        for (size_t i = 0; i < items && !reader.atEnd(); ++i) row[i] = reader.readItem();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PATIENT_LINE> readMaster() {
    std::vector<PATIENT_LINE> lines;
    if (!masterFound()) return lines;
    for (auto& row : readRows(masterFile(), 6)) {
        PATIENT_LINE line;
        for (size_t c = 0; c < 6; ++c) line[c] = std::move(row[c]);
        lines.push_back(std::move(line));
    }
    return lines;
}

void writeMaster(const std::vector<PATIENT_LINE>& lines) {
    std::vector<std::vector<rt::Bytes>> rows;
    rows.reserve(lines.size());
    for (const PATIENT_LINE& line : lines) {
        std::vector<rt::Bytes> row;
        bool empty = true;
        for (const rt::Bytes& item : line) {
            row.push_back(rt::trim(item));
            empty = empty && row.back().empty();
        }
        if (!empty) rows.push_back(std::move(row));
    }
    // An empty list is still written as one line of six blank items.
    if (rows.empty()) rows.emplace_back(6);
    rt::writeTextList(masterFile(), rows);
}

bool listsPatient(const PATIENT_LINE& line) { return !rt::trim(line[0]).empty(); }

rt::Bytes nextPatientId(const std::vector<PATIENT_LINE>& lines) {
    long long highest = 0;
    for (const PATIENT_LINE& line : lines) {
        if (!listsPatient(line)) continue;
        // Ids of zero or less, or of 9e17 and above, are skipped, which keeps highest + 1 within
        // long long; ids 3 and 7 give "8", and no usable id gives "1".
        const double id = rt::floorInt(rt::val(line[5]));
        if (id > static_cast<double>(highest) && id < 9e17) highest = static_cast<long long>(id);
    }
    return std::to_string(highest + 1);
}

rt::Bytes column(const rt::Bytes& text, size_t width) {
    rt::Bytes cut = rt::cutAtCharBoundary(text, width);
    cut.append(width - cut.size(), ' ');
    return cut;
}

rt::Bytes patientListLine(int n, const PATIENT_LINE& line) {
    const rt::Bytes sep = " | ";
    // The number is right-aligned in five bytes: n = 42 gives "   42".
    rt::Bytes row = rt::right(rt::Bytes(10, ' ') + std::to_string(n), 5);
    const struct { size_t item, width; } kColumns[] = {{0, 30}, {1, 30}, {2, 10}, {4, 3}, {5, 6}};
    for (const auto& c : kColumns) row += sep + column(rt::trim(line[c.item]), c.width);
    return row + rt::Bytes(46, ' ');
}

MasterRows masterRows(const std::vector<PATIENT_LINE>& lines, int stopAt) {
    MasterRows rows;
    const rt::Bytes tail(41, ' ');
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!listsPatient(lines[i])) continue;
        ++rows.count;
        // With stopAt = 3, two patients are listed and the third sets stopped without being added;
        // stopAt 0 or below lists every patient.
        if (stopAt > 0 && rows.count >= stopAt) {
            rows.stopped = true;
            break;
        }
        rows.line.push_back(patientListLine(rows.count, lines[i]));
        rows.text.push_back(rows.line.back() + tail);
        rows.lineIndex.push_back(static_cast<int>(i));
    }
    return rows;
}

}  // namespace people
