#pragma once
// The three records of one stored examination, as they lie in "DATA_A.QV", "DATA_B.QV" and
// "DATA_C.QV": 2000 bytes each, text fields left-justified and blank-padded, every byte no field
// covers a zero byte. One codec per file; field texts are kept as stored (blanks included), the
// callers trim where the record's rules say so.
#include <array>
#include <string_view>

#include "people/header_fields.hpp"
#include "rt/array.hpp"
#include "rt/bytes.hpp"

namespace results {

inline constexpr int kRecordLength = 2000;
inline constexpr int kValueSlots = 100, kValueWidth = 7;
inline constexpr int kOptionalValues = 12, kItems = 32, kGroups = 3;
// Value slots: 1..12 optional values, 13..44 counts, 45..76 percentages with their marks,
// 77..79 group sums, 80 the total.
constexpr int countSlot(int item) { return 12 + item; }
constexpr int percentSlot(int item) { return 44 + item; }
constexpr int groupSlot(int group) { return 76 + group; }
inline constexpr int kTotalSlot = 80;

// The text the name field of a deleted result holds.
inline constexpr const char* kDeletedMark = "apusoi4123w";

// "DATA_A.QV": the values and the header: the date and the staff here, the patient's texts at the
// record columns of people::kHeaderFields.
struct RecordA : people::PatientTexts {
    rt::Array<rt::Bytes, 1, kValueSlots> value;
    rt::Bytes date, doctor, technician;
};
// The header's own fields, after value slot 100 and before the patient's.
inline constexpr people::RecordColumn kDateColumn{707, 15}, kDoctorColumn{722, 32}, kTechnicianColumn{754, 32};
// Value slot k (1..100).
constexpr people::RecordColumn valueColumn(int slot) { return {slot * kValueWidth, kValueWidth}; }
// "DATA_B.QV": the image sheet's 35 texts (as typed) and the four picture paths.
struct RecordB {
    rt::Array<rt::Bytes, 1, 35> text;
    rt::Array<rt::Bytes, 1, 4> path;
};
// "DATA_C.QV": the 30 comment lines (as typed).
struct RecordC {
    rt::Array<rt::Bytes, 1, 30> line;
};

rt::Bytes encode(const RecordA& r);
rt::Bytes encode(const RecordB& r);
rt::Bytes encode(const RecordC& r);
// A record of any length is read; bytes past its end read as zeros.
RecordA decodeA(std::string_view record);
RecordB decodeB(std::string_view record);
RecordC decodeC(std::string_view record);

// The trimmed name field of a stored "DATA_A.QV" record, read without decoding the rest.
rt::Bytes storedName(std::string_view recordA);
// `recordA` with `name` in its name field (blank-padded); every other byte as it was.
rt::Bytes withStoredName(std::string_view recordA, const rt::Bytes& name);
// Whether that name marks a deleted result.
bool isDeleted(const rt::Bytes& trimmedName);

}  // namespace results
