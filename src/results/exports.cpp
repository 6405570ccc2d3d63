#include "results/exports.hpp"

#include <string>

#include "counting/group_view.hpp"
#include "program/field_text.hpp"
#include "program/key_focus.hpp"
#include "program/kisodata_file.hpp"
#include "program/unsaved_changes.hpp"
#include "results/messages.hpp"
#include "results/result_files.hpp"
#include "results/result_journal.hpp"
#include "results/screen_result.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace results {
namespace {

constexpr const char* kScreenFile = "BOOK_01.CSV";
constexpr const char* kDatabaseFile = "B_DATABASE.CSV";

// What one export row is made of, whichever examination it comes from.
struct ExportSource {
    rt::Bytes date;
    std::array<rt::Bytes, people::kHeaderFields.size()> patient;  // in the table's order
    rt::Bytes doctor, technician;
    rt::Array<rt::Bytes, 1, kOptionalValues> optional;
    rt::Array<rt::Bytes, 1, kItems> percent;
    rt::Array<rt::Bytes, 1, kGroups> group;
};

// The one column rule: the date, the patient's fields, the staff, optional values, items, groups,
// two blanks.
std::vector<rt::Bytes> exportRow(const ExportSource& s) {
    std::vector<rt::Bytes> row{s.date};
    row.reserve(kExportColumns);
    for (const rt::Bytes& text : s.patient) row.push_back(text);
    row.push_back(s.doctor);
    row.push_back(s.technician);
    for (int k = 1; k <= kOptionalValues; ++k) row.push_back(s.optional(k));
    for (int i = 1; i <= kItems; ++i) row.push_back(s.percent(i));
    for (int g = 1; g <= kGroups; ++g) row.push_back(s.group(g));
    row.push_back(" ");
    row.push_back(" ");
    return row;
}

// The header columns of a row: the header's texts trimmed, the staff by name.
void putHeader(ExportSource& s, const Quorvex& q, const people::Header& h) {
    s.date = rt::trim(h.date);
    for (size_t k = 0; k < s.patient.size(); ++k) s.patient[k] = h.*people::kHeaderFields[k].text;
    s.doctor = h.doctorName(q);
    s.technician = h.technicianName(q);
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

// Writes the rows and hands the file to the desktop's CSV program. A file that could not be
// written is told ("File Already Open") and not opened; the old one stays. Returns the error the
// desktop gave for the open (55: no program for CSV files), or 0.
int writeAndOpen(Quorvex& q, const char* file, const std::vector<std::vector<rt::Bytes>>& rows) {
    rt::Form& main = *q.program.MAINFORM;
    try {
        rt::writeTextList(file, rows, rt::EndMark::Left);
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
    ExportSource s;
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
    ExportSource s;
    putHeader(s, q, people::Header::read(q));
    const CountingState::Bound& b = q.counting.bound;
    for (int k = 1; k <= kOptionalValues; ++k) s.optional(k) = trimmed(q.program.OPTIONAL_VALUE_FIELD(k));
    for (int i = 1; i <= kItems; ++i) s.percent(i) = cutReferenceMark(b.items[static_cast<size_t>(i)].percent->text());
    for (int g = 1; g <= kGroups; ++g) s.group(g) = cutReferenceMark(b.groupFields[static_cast<size_t>(g)]->text());
    return exportRow(s);
}

std::vector<rt::Bytes> storedExportValues(Quorvex& q, const RecordA& a) {
    ExportSource s;
    putHeader(s, q, headerOf(a));
    for (int k = 1; k <= kOptionalValues; ++k) s.optional(k) = rt::trim(a.value(k));
    for (int i = 1; i <= kItems; ++i) s.percent(i) = rt::trim(a.value(percentSlot(i)));
    for (int g = 1; g <= kGroups; ++g) s.group(g) = rt::trim(a.value(groupSlot(g)));
    return exportRow(s);
}

std::vector<std::vector<rt::Bytes>> databaseExportRows(Quorvex& q) {
    std::vector<std::vector<rt::Bytes>> rows;
    std::vector<rt::Bytes> header{"No."};
    for (rt::Bytes& label : exportLabels(q)) header.push_back(std::move(label));
    rows.push_back(std::move(header));
    // Opened first as the list does (a missing file in a folder that is there is made empty),
    // then read whole in one go: every record is exported.
    const rt::Bytes name = resultFile(q, "DATA_A.QV");
    const long count = rt::RecordFile(name, kRecordLength).count();
    const rt::Bytes all = rt::readWholeFile(name);
    rows.reserve(static_cast<size_t>(count) + 1);
    for (long r = 1; r <= count && static_cast<size_t>(r) * kRecordLength <= all.size(); ++r) {
        std::vector<rt::Bytes> row;
        row.reserve(1 + kExportColumns);
        row.push_back(" " + std::to_string(r));
        const RecordA a = decodeA(
            std::string_view(all).substr(static_cast<size_t>(r - 1) * kRecordLength, kRecordLength));
        for (rt::Bytes& v : storedExportValues(q, a)) row.push_back(std::move(v));
        rows.push_back(std::move(row));
    }
    return rows;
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
    const int refused = writeAndOpen(q, kScreenFile, {exportLabels(q), screenExportValues(q)});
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
    std::vector<std::vector<rt::Bytes>> rows;
    try {
        rows = databaseExportRows(q);
    } catch (const rt::Error&) {
        main.setPointer(0);
        showFileNotFound(q);
        return;
    }
    if (rows.size() == 1) {
        main.setPointer(0);
        q.rt.messageBox(nullptr, "NOT EXIST Database", rt::sj(u8"データがまだ蓄積されていません。") + rt::Bytes(6, ' '),
                        rt::box::Ok, rt::box::IconInformation);
        return;
    }
    const int refused = writeAndOpen(q, kDatabaseFile, rows);
    if (refused != 0) rt::raise(refused);
}
