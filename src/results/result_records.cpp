#include "results/result_records.hpp"

#include "rt/records.hpp"
#include "rt/text.hpp"

namespace results {
namespace {

// The header fields of "DATA_A.QV", after value slot 100: offset, width, member.
struct HeaderField {
    int offset, width;
    rt::Bytes RecordA::*member;
};
constexpr std::array<HeaderField, 8> kHeader{{
    {707, 15, &RecordA::date},
    {722, 32, &RecordA::doctor},
    {754, 32, &RecordA::technician},
    {786, 32, &RecordA::name},
    {818, 15, &RecordA::birthday},
    {833, 5, &RecordA::age},
    {838, 5, &RecordA::sex},
    {843, 15, &RecordA::id},
}};
constexpr int kNameField = 3;

// "DATA_B.QV": text slot s (1..35) and, right after them, the paths as slots 36..39; "DATA_C.QV":
// line slot s (1..30).
constexpr int kSheetWidth = 50, kPathSlot0 = 35, kCommentWidth = 60;

// The field at `offset`, `width` bytes, as stored; bytes past the end of a short record read as
// zero bytes.
rt::Bytes part(std::string_view record, int offset, int width) {
    const auto at = static_cast<size_t>(offset), w = static_cast<size_t>(width);
    rt::Bytes out(at < record.size() ? record.substr(at, w) : std::string_view());
    out.resize(w, '\0');
    return out;
}

}  // namespace

rt::Bytes encode(const RecordA& r) {
    rt::Bytes out(kRecordLength, '\0');
    for (int k = 1; k <= kValueSlots; ++k) {
        // Slots no field fills (81..100) stay zero bytes, as every record is built from zeros.
        if (k > kTotalSlot && r.value(k).empty()) continue;
        rt::setSlot(out, k, kValueWidth, r.value(k));
    }
    for (const HeaderField& f : kHeader) rt::setField(out, f.offset, f.width, r.*f.member);
    return out;
}

RecordA decodeA(std::string_view record) {
    RecordA r;
    for (int k = 1; k <= kValueSlots; ++k) r.value(k) = part(record, k * kValueWidth, kValueWidth);
    for (const HeaderField& f : kHeader) r.*f.member = part(record, f.offset, f.width);
    return r;
}

rt::Bytes encode(const RecordB& r) {
    rt::Bytes out(kRecordLength, '\0');
    for (int s = 1; s <= 35; ++s) rt::setSlot(out, s, kSheetWidth, r.text(s));
    for (int n = 1; n <= 4; ++n) rt::setSlot(out, kPathSlot0 + n, kSheetWidth, r.path(n));
    return out;
}

RecordB decodeB(std::string_view record) {
    RecordB r;
    for (int s = 1; s <= 35; ++s) r.text(s) = part(record, s * kSheetWidth, kSheetWidth);
    for (int n = 1; n <= 4; ++n) r.path(n) = part(record, (kPathSlot0 + n) * kSheetWidth, kSheetWidth);
    return r;
}

rt::Bytes encode(const RecordC& r) {
    rt::Bytes out(kRecordLength, '\0');
    for (int s = 1; s <= 30; ++s) rt::setSlot(out, s, kCommentWidth, r.line(s));
    return out;
}

RecordC decodeC(std::string_view record) {
    RecordC r;
    for (int s = 1; s <= 30; ++s) r.line(s) = part(record, s * kCommentWidth, kCommentWidth);
    return r;
}

rt::Bytes storedName(std::string_view recordA) {
    const HeaderField& f = kHeader[kNameField];
    return rt::trim(part(recordA, f.offset, f.width));
}

rt::Bytes withStoredName(std::string_view recordA, const rt::Bytes& name) {
    const HeaderField& f = kHeader[kNameField];
    rt::Bytes out(recordA);
    rt::setField(out, f.offset, f.width, name);
    return out;
}

bool isDeleted(const rt::Bytes& trimmedName) { return trimmedName == kDeletedMark; }

}  // namespace results
