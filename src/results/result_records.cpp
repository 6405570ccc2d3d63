#include "results/result_records.hpp"

#include "rt/records.hpp"
#include "rt/text.hpp"

namespace results {
namespace {

// The header's fields of "DATA_A.QV", after value slot 100: the date and the staff, then the
// patient's.
struct HeaderColumn {
    people::RecordColumn column;
    rt::Bytes RecordA::*member;
};
constexpr std::array<HeaderColumn, 3> kOwnHeader{{
    {kDateColumn, &RecordA::date},
    {kDoctorColumn, &RecordA::doctor},
    {kTechnicianColumn, &RecordA::technician},
}};

// Every header column lies after the value slots, inside the record, and apart from the others.
constexpr bool headerColumnsApart() {
    std::array<people::RecordColumn, kOwnHeader.size() + people::kHeaderFields.size()> all{};
    size_t n = 0;
    for (const HeaderColumn& h : kOwnHeader) all[n++] = h.column;
    for (const people::HeaderField& f : people::kHeaderFields) all[n++] = f.record;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].offset < (kValueSlots + 1) * kValueWidth || all[i].offset + all[i].width > kRecordLength)
            return false;
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i].offset < all[j].offset + all[j].width && all[j].offset < all[i].offset + all[i].width)
                return false;
    }
    return true;
}
static_assert(headerColumnsApart(), "a header column overlaps the values, another column or the record's end");

constexpr people::RecordColumn kNameColumn = people::headerFieldOf(&people::PatientTexts::name).record;

// "DATA_B.QV": text slot s (1..35) and, right after them, the paths as slots 36..39; "DATA_C.QV":
// line slot s (1..30).
constexpr int kSheetWidth = 50, kPathSlot0 = 35, kCommentWidth = 60;

// The field in column `c`, as stored; bytes past the end of a short record read as zero bytes.
rt::Bytes part(std::string_view record, people::RecordColumn c) {
    const auto at = static_cast<size_t>(c.offset), w = static_cast<size_t>(c.width);
    rt::Bytes out(at < record.size() ? record.substr(at, w) : std::string_view());
    out.resize(w, '\0');
    return out;
}

void setColumn(rt::Bytes& record, people::RecordColumn c, const rt::Bytes& text) {
    rt::setField(record, c.offset, c.width, text);
}

}  // namespace

rt::Bytes encode(const RecordA& r) {
    rt::Bytes out(kRecordLength, '\0');
    for (int k = 1; k <= kValueSlots; ++k) {
        // Slots no field fills (81..100) stay zero bytes, as every record is built from zeros.
        if (k > kTotalSlot && r.value(k).empty()) continue;
        rt::setSlot(out, k, kValueWidth, r.value(k));
    }
    for (const HeaderColumn& h : kOwnHeader) setColumn(out, h.column, r.*h.member);
    for (const people::HeaderField& f : people::kHeaderFields) setColumn(out, f.record, r.*f.text);
    return out;
}

RecordA decodeA(std::string_view record) {
    RecordA r;
    for (int k = 1; k <= kValueSlots; ++k) r.value(k) = part(record, valueColumn(k));
    for (const HeaderColumn& h : kOwnHeader) r.*h.member = part(record, h.column);
    for (const people::HeaderField& f : people::kHeaderFields) r.*f.text = part(record, f.record);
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
    for (int s = 1; s <= 35; ++s) r.text(s) = part(record, {s * kSheetWidth, kSheetWidth});
    for (int n = 1; n <= 4; ++n) r.path(n) = part(record, {(kPathSlot0 + n) * kSheetWidth, kSheetWidth});
    return r;
}

rt::Bytes encode(const RecordC& r) {
    rt::Bytes out(kRecordLength, '\0');
    for (int s = 1; s <= 30; ++s) rt::setSlot(out, s, kCommentWidth, r.line(s));
    return out;
}

RecordC decodeC(std::string_view record) {
    RecordC r;
    for (int s = 1; s <= 30; ++s) r.line(s) = part(record, {s * kCommentWidth, kCommentWidth});
    return r;
}

rt::Bytes storedName(std::string_view recordA) { return rt::trim(part(recordA, kNameColumn)); }

rt::Bytes withStoredName(std::string_view recordA, const rt::Bytes& name) {
    rt::Bytes out(recordA);
    setColumn(out, kNameColumn, name);
    return out;
}

bool isDeleted(const rt::Bytes& trimmedName) { return trimmedName == kDeletedMark; }

}  // namespace results
