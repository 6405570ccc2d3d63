#include "results/exports.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string>

#include "counting/group_view.hpp"
#include "program/field_text.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "program/unsaved_changes.hpp"
#include "results/messages.hpp"
#include "results/result_files.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_list.hpp"
#include "results/screen_result.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/num.hpp"
#include "rt/records.hpp"
#include "rt/text.hpp"
#include "rt/textlist.hpp"

namespace results {
namespace {

constexpr const char* kScreenFile = "BOOK_01.CSV";
constexpr const char* kDatabaseFile = "B_DATABASE.CSV";

// What one export row is made of, whichever examination it comes from: texts for the labels and
// the examination on screen, parts of the stored record's bytes for the database export.
template <class Text>
struct ExportSource {
    Text date;
    std::array<Text, people::kHeaderFields.size()> patient;  // in the table's order
    Text doctor, technician;
    rt::Array<Text, 1, kOptionalValues> optional;
    rt::Array<Text, 1, kItems> percent;
    rt::Array<Text, 1, kGroups> group;
};

// The one column rule: the date, the patient's fields, the staff, optional values, items, groups,
// two blanks.
template <class Text, class Put>
void eachColumn(const ExportSource<Text>& s, Put put) {
    put(s.date);
    for (const Text& text : s.patient) put(text);
    put(s.doctor);
    put(s.technician);
    for (const Text& text : s.optional) put(text);
    for (const Text& text : s.percent) put(text);
    for (const Text& text : s.group) put(text);
    put(" ");
    put(" ");
}

std::vector<rt::Bytes> exportRow(const ExportSource<rt::Bytes>& s) {
    std::vector<rt::Bytes> row;
    row.reserve(kExportColumns);
    eachColumn(s, [&row](std::string_view text) { row.emplace_back(text); });
    return row;
}

// The header columns of a row: the header's texts trimmed, the staff by name.
void putHeader(ExportSource<rt::Bytes>& s, const Quorvex& q, const people::Header& h) {
    s.date = rt::trim(h.date);
    for (size_t k = 0; k < s.patient.size(); ++k) s.patient[k] = h.*people::kHeaderFields[k].text;
    s.doctor = h.doctorName(q);
    s.technician = h.technicianName(q);
}

// The names of one staff list by stored position, trimmed: what a stored result's staff field
// shows, as its header would name it.
class StaffNames {
public:
    explicit StaffNames(const rt::Control& list) {
        for (int p = 0; p < list.itemCount(); ++p) names_.push_back(rt::trim(list.item(p)));
    }
    // The name at the position a stored field holds ("" outside the list). The number is read as
    // the header reads it; trimming first changes nothing, as the reading skips leading blanks and
    // stops at the first blank after the number.
    // The last field read and its name are kept: most results name the same staff.
    std::string_view of(std::string_view storedPosition) {
        if (lastPosition_ && storedPosition == *lastPosition_) return lastName_;
        const int p = rt::toInt32(rt::val(rt::Bytes(rt::trimView(storedPosition))));
        lastPosition_ = storedPosition;
        lastName_ = p >= 0 && static_cast<size_t>(p) < names_.size() ? std::string_view(names_[static_cast<size_t>(p)])
                                                                     : std::string_view();
        return lastName_;
    }

private:
    std::vector<rt::Bytes> names_;
    std::optional<rt::Bytes> lastPosition_;
    std::string_view lastName_;
};

// A column of a stored record, trimmed, read in place.
inline std::string_view column(std::string_view record, people::RecordColumn c) {
    return rt::trimView(record.substr(static_cast<size_t>(c.offset), static_cast<size_t>(c.width)));
}

// The row of one whole stored record: marks kept, staff named by the stored list positions.
ExportSource<std::string_view> storedRow(std::string_view record, StaffNames& doctors, StaffNames& technicians) {
    ExportSource<std::string_view> s;
    s.date = column(record, kDateColumn);
    for (size_t k = 0; k < s.patient.size(); ++k) s.patient[k] = column(record, people::kHeaderFields[k].record);
    s.doctor = doctors.of(column(record, kDoctorColumn));
    s.technician = technicians.of(column(record, kTechnicianColumn));
    for (int k = 1; k <= kOptionalValues; ++k) s.optional(k) = column(record, valueColumn(k));
    for (int i = 1; i <= kItems; ++i) s.percent(i) = column(record, valueColumn(percentSlot(i)));
    for (int g = 1; g <= kGroups; ++g) s.group(g) = column(record, valueColumn(groupSlot(g)));
    return s;
}

bool confirmExport(Quorvex& q, const rt::Bytes& title, const rt::Bytes& subject) {
    const rt::Bytes text = subject + rt::Bytes(25, ' ') + "\r\n" + rt::sj(u8"よろしいですか？") + rt::Bytes(6, ' ');
    if (q.rt.messageBox(nullptr, title, text, rt::box::YesNo, rt::box::IconInformation) == rt::box::AnsYes) return true;
    EDI7_FOCUSIDOU(q);
    return false;
}

void showAlreadyOpen(Quorvex& q) {
    q.rt.messageBox(nullptr, "File Already Open",
                    rt::sj(u8"Excel は既にオープンされています。") + "\r\n" +
                        rt::sj(u8"この処理は、Excelを閉じてから実行して下さい。") + rt::Bytes(7, ' '),
                    rt::box::Ok, rt::box::IconInformation);
}

// Writes the lines (atomically, flushed) and hands the file to the desktop's CSV program. A file
// that could not be written is told ("File Already Open") and not opened; the old one stays.
// Returns the error the desktop gave for the open (55: no program for CSV files), or 0.
int writeAndOpen(Quorvex& q, const char* file, const rt::Bytes& lines) {
    rt::Form& main = *q.program.MAINFORM;
    try {
        rt::writeFileAtomic(file, lines);
    } catch (const rt::Error&) {
        main.setPointer(0);
        showAlreadyOpen(q);
        return 0;
    }
    main.activate();
    int refused = 0;
    try {
        q.rt.shell().open(file);
    } catch (const rt::Error& e) {
        refused = e.number;
    }
    main.setPointer(0);
    if (refused == 0) main.minimize();
    return refused;
}

}  // namespace

rt::Bytes cutReferenceMark(const rt::Bytes& text) {
    const rt::Bytes t = rt::trim(text);
    rt::Bytes kept;
    for (size_t k = 0; k < 10 && k < t.size(); ++k) {
        const char c = t[k];
        if (c == 'H' || c == 'L' || c == ' ') break;
        kept += c;
    }
    return rt::trim(kept);
}

std::vector<rt::Bytes> exportLabels(Quorvex& q) {
    ExportSource<rt::Bytes> s;
    s.date = rt::sj(u8"   日    付   ");
    for (size_t k = 0; k < s.patient.size(); ++k) s.patient[k] = rt::sj(people::kHeaderFields[k].exportLabel);
    s.doctor = rt::trim(q.people.OPTION_LIST_CAPTION(1)) + "   ";
    s.technician = rt::trim(q.people.OPTION_LIST_CAPTION(2)) + "   ";
    for (int k = 1; k <= kOptionalValues; ++k)
        s.optional(k) = " " + rt::trim(kisodata::optionalValueName(q.program, k));
    for (int i = 1; i <= kItems; ++i) s.percent(i) = " " + rt::trim(kisodata::itemName(q.program, i));
    for (int g = 1; g <= kGroups; ++g) s.group(g) = " " + rt::trim(kisodata::groupName(q.program, g));
    return exportRow(s);
}

std::vector<rt::Bytes> screenExportValues(Quorvex& q) {
    ExportSource<rt::Bytes> s;
    putHeader(s, q, people::Header::read(q));
    const CountingState::Bound& b = q.counting.bound;
    for (int k = 1; k <= kOptionalValues; ++k) s.optional(k) = trimmed(q.program.OPTIONAL_VALUE_FIELD(k));
    for (int i = 1; i <= kItems; ++i) s.percent(i) = cutReferenceMark(b.items[static_cast<size_t>(i)].percent->text());
    for (int g = 1; g <= kGroups; ++g) s.group(g) = cutReferenceMark(b.groupFields[static_cast<size_t>(g)]->text());
    return exportRow(s);
}

DatabaseExport databaseExport(Quorvex& q) {
    DatabaseExport out;
    rt::TextListLines lines;
    lines.item("No.");
    for (const rt::Bytes& label : exportLabels(q)) lines.item(label);
    lines.endRow();
    // Opened as the list opens it (a missing file in a folder that is there is made empty): every
    // record is exported, deleted ones included. The records are read a stretch at a time into one
    // buffer, each stretch turned into lines while its bytes are still in the processor's cache.
    const rt::RecordFile file = *openValuesToRead(q, true);
    const long count = file.count();
    // About a line of 200 bytes a record; the buffer grows if the records hold more.
    lines.reserve(lines.size() + static_cast<size_t>(count) * 256);
    StaffNames doctors(*q.people.COMBO1), technicians(*q.people.COMBO2);
    constexpr long kRecordsAStretch = 32;
    rt::Bytes stretch(static_cast<size_t>(kRecordsAStretch) * kRecordLength, '\0');  // one buffer for every stretch
    long whole = 0;  // the records read whole: a file cut meanwhile ends the export there
    while (whole < count) {
        const size_t read = file.readInto(
            static_cast<long long>(whole) * kRecordLength,
            std::span(stretch).first(static_cast<size_t>(std::min(kRecordsAStretch, count - whole)) * kRecordLength));
        const long records = static_cast<long>(read / kRecordLength);
        for (long k = 0; k < records; ++k) {
            const std::string_view record = std::string_view(stretch).substr(static_cast<size_t>(k) * kRecordLength,
                                                                             kRecordLength);
            std::array<char, 24> number{' '};  // " 1", " 2", ...
            const auto written = std::to_chars(number.data() + 1, number.data() + number.size(), whole + k + 1);
            lines.item(std::string_view(number.data(), static_cast<size_t>(written.ptr - number.data())));
            eachColumn(storedRow(record, doctors, technicians), [&lines](std::string_view text) { lines.item(text); });
            lines.endRow();
        }
        whole += records;
        if (records < kRecordsAStretch && whole < count) break;
    }
    out.records = whole;
    out.lines = lines.take();
    return out;
}

}  // namespace results

using namespace results;

void BUTTON170_ON(Quorvex& q) {
    if (!confirmExport(q, "EXPORT this data",
                       rt::sj(u8"ＥＸＣＥＬにこのデータをＣＳＶファイル形式でエクスポートします。")))
        return;
    const std::int32_t counter = changeCounterSnapshot(q);
    q.program.MAINFORM->setPointer(2);
    counting::forceGroupPercentages(q);
    rt::TextListLines lines;
    lines.row(exportLabels(q));
    lines.row(screenExportValues(q));
    const int refused = writeAndOpen(q, kScreenFile, lines.take());
    counting::restoreGroupDisplayMode(q);
    // Looking at the data elsewhere saves nothing: what was unsaved stays unsaved.
    setCounterAfterOwnEvents(q, counter);
    if (refused != 0) rt::raise(refused);
}

void BUTTON250_ON(Quorvex& q) {
    if (!confirmExport(q, "EXPORT Database",
                       rt::sj(u8"蓄積された全てのデータをＥＸＣＥＬにＣＳＶファイル形式でエクスポートします。")))
        return;
    // Nothing half written is exported: a change that cannot be taken back (reported) stops it.
    if (!takeBackUnfinishedChange(q)) return;
    rt::Form& main = *q.program.MAINFORM;
    main.setPointer(2);
    DatabaseExport database;
    try {
        database = databaseExport(q);
    } catch (const rt::Error& e) {
        main.setPointer(0);
        reportUnreadable(q, e, resultFile(q, "DATA_A.QV"));
        return;
    }
    if (database.records == 0) {
        main.setPointer(0);
        q.rt.messageBox(nullptr, "NOT EXIST Database", rt::sj(u8"データがまだ蓄積されていません。") + rt::Bytes(6, ' '),
                        rt::box::Ok, rt::box::IconInformation);
        return;
    }
    const int refused = writeAndOpen(q, kDatabaseFile, database.lines);
    if (refused != 0) rt::raise(refused);
}
