#include "results/result_list.hpp"

#include <array>
#include <string>

#include "results/result_files.hpp"
#include "results/journal/result_journal.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace results {
namespace {

rt::Bytes rightAligned(long number, size_t width) {
    rt::Bytes digits = std::to_string(number);
    if (digits.size() >= width) return digits.substr(digits.size() - width);
    return rt::Bytes(width - digits.size(), ' ') + digits;
}

// A trimmed field in its column: cut at a character boundary, padded with blanks.
rt::Bytes column(const rt::Bytes& text, size_t width) {
    rt::Bytes cut = rt::cutAtCharBoundary(rt::trim(text), width);
    cut.resize(width, ' ');
    return cut;
}

// The header columns of a line after the two numbers: the field, its width, what follows it.
struct Column {
    rt::Bytes RecordA::*field;
    size_t width;
    const char* after;
};
const std::array<Column, 6> kColumns{{
    {&RecordA::name, 18, " |   "},
    {&RecordA::date, 12, " | "},
    {&RecordA::birthday, 9, " | "},
    {&RecordA::age, 3, " | "},
    {&RecordA::sex, 2, " | "},
    {&RecordA::id, 6, ""},
}};

}  // namespace

rt::Bytes resultListLine(long n, long record, const RecordA& a) {
    rt::Bytes line;
    line.reserve(kListLineLength);
    line += rightAligned(n, 8) + " | " + rightAligned(record, 6) + " | ";
    for (const Column& c : kColumns) line += column(a.*c.field, c.width) + c.after;
    line.resize(kListLineLength, ' ');
    return line;
}

rt::Bytes recordNumberText(const rt::Bytes& line) { return line.size() > 10 ? line.substr(10, 8) : rt::Bytes(); }

long recordNumber(const rt::Bytes& line) { return static_cast<long>(rt::val(recordNumberText(line))); }

std::optional<rt::RecordFile> openValuesToRead(Quorvex& q, bool create) {
    const rt::Bytes name = resultFile(q, "DATA_A.QV");
    if (rt::fileExists(name)) return rt::RecordFile(name, kRecordLength, rt::RecordFile::OpenMode::ReadOnly);
    if (!create) return std::nullopt;
    try {
        return rt::RecordFile(name, kRecordLength, rt::RecordFile::OpenMode::CreateIfMissing);
    } catch (const rt::Error& e) {
        // A file that could not be made (a folder the operator may only read) is still missing.
        rt::raise(rt::err::FileNotFound, e.detail);
    }
}

std::vector<rt::Bytes> resultListLines(Quorvex& q, bool create) {
    std::vector<rt::Bytes> lines;
    // Its box over the result window while it is open; no values file is made while a change may
    // be under way that it could not take back or see.
    const bool mayWrite = takeBackUnfinishedChange(q, q.results.FORM10.get());
    const std::optional<rt::RecordFile> file = openValuesToRead(q, create && mayWrite);
    if (!file) return lines;
    const double limit = rt::val(q.results.DISPLAY_COUNT);
    long running = 0;
    for (long r = file->count(); r >= 1; --r) {
        const rt::Bytes record = file->read(r);
        if (isDeleted(storedName(record))) continue;
        ++running;
        if (static_cast<double>(running) == limit + 1) break;
        if (r > kLargestListedRecord) continue;
        lines.push_back(resultListLine(running, r, decodeA(record)));
    }
    return lines;
}

}  // namespace results

void FILL_RESULT_LIST(Quorvex& q) {
    rt::Control& list = q.results.FORM10->control("LIST4");
    std::vector<rt::Bytes> lines = results::resultListLines(q);
    if (list.itemCount() == 0) {
        list.setItems(std::move(lines));
        return;
    }
    for (const rt::Bytes& line : lines) list.addItem(line);
}
