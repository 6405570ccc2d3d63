/*
 * Converts between the examination on the main window and a StoredResult. currentResult gathers
 * the trimmed field texts into record A's value slots, then adds the header through putHeader and
 * the image sheet through putSheet. headerOf and sheetOf go the other way. optionalValueTooLong
 * checks the optional values before anything is written.
 */
#include "results/screen_result.hpp"

#include <string>

#include "program/field_text.hpp"
#include "rt/num.hpp"
#include "rt/text.hpp"

namespace results {

StoredResult currentResult(Quorvex& q) {
    StoredResult r;
    const CountingState::Bound& b = q.counting.bound;
    // Optional values keep their own numbers 1..kOptionalValues, while item counts, percentages
    // and group sums are placed by countSlot, percentSlot and groupSlot.
    for (int k = 1; k <= kOptionalValues; ++k) r.a.value(k) = trimmed(q.program.OPTIONAL_VALUE_FIELD(k));
    for (int i = 1; i <= kItems; ++i) {
        r.a.value(countSlot(i)) = trimmed(b.items[static_cast<size_t>(i)].count);
        r.a.value(percentSlot(i)) = trimmed(b.items[static_cast<size_t>(i)].percent);
    }
    for (int g = 1; g <= kGroups; ++g) r.a.value(groupSlot(g)) = trimmed(b.groupFields[static_cast<size_t>(g)]);
    r.a.value(kTotalSlot) = trimmed(b.total);
    putHeader(r.a, people::Header::read(q));
    putSheet(r, images::Sheet::take(q));
    return r;
}

people::Header headerOf(const RecordA& a) {
    people::Header h;
    h.date = rt::trim(a.date);
    // The staff are stored as positions in the lists as they are now.
    h.doctor = rt::toInt32(rt::val(a.doctor));
    h.technician = rt::toInt32(rt::val(a.technician));
    // Each header text is reached through the member pointer in kHeaderFields and trimmed on the
    // way out; putHeader copies them back untrimmed, only the date being trimmed.
    for (const people::HeaderField& f : people::kHeaderFields) h.*f.text = rt::trim(a.*f.text);
    return h;
}

void putHeader(RecordA& a, const people::Header& h) {
    a.date = rt::trim(h.date);
    for (const people::HeaderField& f : people::kHeaderFields) a.*f.text = h.*f.text;
    // The staff are stored as positions in their lists, -1 for none.
    a.doctor = std::to_string(h.doctor);
    a.technician = std::to_string(h.technician);
}

images::Sheet sheetOf(const StoredResult& r) {
    images::Sheet sheet;
    sheet.texts = r.b.text;
    sheet.paths = r.b.path;
    sheet.comments = r.c.line;
    return sheet;
}

void putSheet(StoredResult& r, const images::Sheet& sheet) {
    r.b.text = sheet.texts;
    r.b.path = sheet.paths;
    r.c.line = sheet.comments;
}

int optionalValueTooLong(Quorvex& q) {
    // The lowest number wins: if fields 3 and 9 are both too long, 3 comes back.
    for (int k = 1; k <= kOptionalValues; ++k)
        if (trimmed(q.program.OPTIONAL_VALUE_FIELD(k)).size() > static_cast<size_t>(kValueWidth)) return k;
    return 0;
}

}  // namespace results
