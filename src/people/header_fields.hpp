#pragma once
// The patient's fields of the examination header in one table: the main window's field each is
// typed into, its bytes in a stored result, its column label in the CSV exports and its place on
// the report. Saving, opening, clearing, both exports and the report header go through this table,
// so a patient field is added as one row here and its text in PatientTexts.
// (The date and the two staff choices have rules of their own and are not rows.)
#include <array>

#include "people/people_state.hpp"
#include "rt/bytes.hpp"

namespace people {

// The patient's texts of one examination: trimmed as the header holds them, blank-padded as a
// stored result's record holds them.
struct PatientTexts {
    rt::Bytes name, birthday, age, sex, id;
};

// Where a field lies in a stored result's record ("DATA_A.QV"): first byte (from 0) and width.
struct RecordColumn {
    int offset, width;
};

// A field's row in the report's header block (1 the top), its label, and a word printed after the
// text. A field with such a word is printed only when it holds something, so no bare word stands.
struct ReportPlace {
    int row;
    const char8_t* label;
    const char8_t* after;  // null: the text alone, printed even when empty
};

struct HeaderField {
    rt::Bytes PatientTexts::*text;
    const char* name;                  // the main window's field
    rt::Control* PeopleState::*field;  // the same, as bound
    RecordColumn record;
    const char8_t* exportLabel;
    ReportPlace report;
};

// In the order of the record, of the export columns and of the Enter ring round the fields.
// clang-format off
inline constexpr std::array<HeaderField, 5> kHeaderFields{{
    // text                   field on the main window        record     export label       report
    {&PatientTexts::name,     "EDIT84", &PeopleState::EDIT84, {786, 32}, u8"    氏    名    ", {1, u8"氏　　名", u8"    殿"}},
    {&PatientTexts::birthday, "EDIT85", &PeopleState::EDIT85, {818, 15}, u8" 生年月日  ",       {3, u8"生年月日", nullptr}},
    {&PatientTexts::age,      "EDIT86", &PeopleState::EDIT86, {833, 5},  u8" 年  齢",           {5, u8"年    齢", u8"  歳"}},
    {&PatientTexts::sex,      "EDIT87", &PeopleState::EDIT87, {838, 5},  u8" 性  別",           {4, u8"性    別", nullptr}},
    {&PatientTexts::id,       "EDIT88", &PeopleState::EDIT88, {843, 15}, u8" Ｉ  Ｄ",           {2, u8"I D－No.", nullptr}},
}};
// clang-format on

// The row of a text.
constexpr const HeaderField& headerFieldOf(rt::Bytes PatientTexts::*text) {
    for (const HeaderField& f : kHeaderFields)
        if (f.text == text) return f;
    return kHeaderFields[0];  // not reached: every text has its row
}

constexpr int fieldsOnReportRow(int row) {
    int n = 0;
    for (const HeaderField& f : kHeaderFields) n += f.report.row == row ? 1 : 0;
    return n;
}
constexpr bool eachReportRowOnce() {
    for (int row = 1; row <= static_cast<int>(kHeaderFields.size()); ++row)
        if (fieldsOnReportRow(row) != 1) return false;
    return true;
}
static_assert(eachReportRowOnce(), "the report rows are 1..the number of fields, one field each");

// The field printed on report row `row` (1..kHeaderFields.size()).
constexpr const HeaderField& headerFieldOnReportRow(int row) {
    for (const HeaderField& f : kHeaderFields)
        if (f.report.row == row) return f;
    return kHeaderFields[0];  // not reached: every row has its field
}

}  // namespace people
