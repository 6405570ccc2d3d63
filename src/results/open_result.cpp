// Opening a stored result from the result window: the three records are read and checked first;
// only then is the main window filled, so a failure changes nothing on screen.
#include <optional>

#include "counting/refresh.hpp"
#include "groups/display_mode.hpp"
#include "program/key_focus.hpp"
#include "program/unsaved_changes.hpp"
#include "reference/optional_values.hpp"
#include "results/messages.hpp"
#include "results/result_files.hpp"
#include "results/journal/result_journal.hpp"
#include "results/result_list.hpp"
#include "results/result_store.hpp"
#include "results/result_window.hpp"
#include "results/screen_result.hpp"
#include "rt/error.hpp"
#include "rt/files.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace {

using namespace results;

constexpr double kLargestCount = 9999;

// Record `record` of the images or comments file at `path`, or `blank` when the file is missing
// or holds fewer records (the examination then has none). An entry that is there but cannot be
// read or looked at (no access, a folder of that name, a share that cannot answer) raises.
rt::Bytes optionalRecord(const rt::Bytes& path, long record, const rt::Bytes& blank) {
    if (!rt::lookAtFile(path)) return blank;
    const rt::RecordFile file(path, kRecordLength, rt::RecordFile::OpenMode::ReadOnly);
    return record <= file.count() ? file.read(record) : blank;
}

bool countsInRange(const RecordA& a) {
    for (int i = 1; i <= kItems; ++i) {
        const double v = rt::val(a.value(countSlot(i)));
        if (!(v >= 0 && v <= kLargestCount)) return false;
    }
    return true;
}

// The three records of result `record`, or nothing when it is not a stored result. A result file
// that cannot be opened or read raises, `reading` naming it.
std::optional<StoredResult> readStoredResult(Quorvex& q, long record, rt::Bytes& reading) {
    reading = resultFile(q, "DATA_A.QV");
    const rt::RecordFile values(reading, kRecordLength, rt::RecordFile::OpenMode::ReadOnly);
    if (record < 1 || record > values.count()) return std::nullopt;
    StoredResult r;
    r.a = decodeA(values.read(record));
    if (!countsInRange(r.a)) return std::nullopt;
    reading = resultFile(q, "DATA_B.QV");
    r.b = decodeB(optionalRecord(reading, record, encode(RecordB{})));
    reading = resultFile(q, "DATA_C.QV");
    r.c = decodeC(optionalRecord(reading, record, encode(RecordC{})));
    return r;
}

void showValues(Quorvex& q, const RecordA& a) {
    ReferenceState& ref = q.reference;
    for (int k = 1; k <= kOptionalValues; ++k) {
        q.program.OPTIONAL_VALUE_FIELD(k)->setText(rt::trim(a.value(k)));
        ref.OPTIONAL_VALUE_MARK(k) = reference::optionalValueMark(q, k);
        reference::drawOptionalValueMark(q, k);
    }
    CountingState& c = q.counting;
    for (int i = 1; i <= kItems; ++i) {
        c.bound.items[static_cast<size_t>(i)].count->setText(rt::trim(a.value(countSlot(i))));
        c.ITEM_COUNT(i) = rt::toInt32(rt::val(a.value(countSlot(i))));
    }
    for (int i = 1; i <= kItems; ++i)
        c.bound.items[static_cast<size_t>(i)].percent->setText(rt::trim(a.value(percentSlot(i))));
    c.SKIP_WAVE_ONCE = 1;
    DAUN(q);
    c.bound.total->setText(rt::trim(a.value(kTotalSlot)));
}

}  // namespace

void LIST4_DBLCLICK(Quorvex& q) {
    KESU(q);
    rt::Form& form = resultWindow(q);
    form.control("EDIT171").setFocus();
    rt::Control& list = resultList(q);
    const int chosen = list.selection();
    if (chosen < 0) {
        q.rt.media().beep();
        return;
    }
    const rt::Bytes line = list.item(chosen);
    // A change that could not be taken back (its box was shown) may have left a half result.
    if (!takeBackUnfinishedChange(q, &form)) return;
    std::optional<StoredResult> stored;
    rt::Bytes reading;
    try {
        stored = readStoredResult(q, recordNumber(line), reading);
    } catch (const rt::Error& e) {
        reportUnreadable(q, e, reading, &form);
        return;
    }
    if (!stored) {
        showFileNotFound(q, &form);
        return;
    }
    const rt::Bytes recordText = recordNumberText(line);
    headerOf(stored->a).show(q);
    showValues(q, stored->a);
    sheetOf(*stored).keep(q);
    readGroupDisplayMode(q);
    // One waiting event runs here (the search field's focus, the date's change): only the
    // program's own, since the operator's input is taken only when no event is waiting.
    q.rt.dispatchOne();
    q.counting.SKIP_WAVE_ONCE = 1;
    DAUN(q);
    q.results.RESULT_LOADED = 1;
    q.results.SELECTED_RECORD_NO = recordText;
    handBackMainWindow(q);
    suspendChangeCounting(q);
    EDI7_FOCUSIDOU(q);
    markCleanAfterOwnEvents(q);
}
