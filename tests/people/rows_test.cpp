// The row builders of the patient list and the staff lists, the column cut, and the next ID.
#include <gtest/gtest.h>

#include "people/list_files.hpp"
#include "people/staff_lists.hpp"
#include "rt/text.hpp"

namespace {

TEST(Rows, PatientRowIs145BytesOfFixedColumns) {
    const PATIENT_LINE line{rt::sj(u8"  ヤマダ　"), rt::sj(u8"山田 太郎"), "S29/01/08", "hidden", rt::sj(u8"男"), "12"};
    const rt::Bytes row = people::patientListLine(7, line);
    ASSERT_EQ(row.size(), 145u);
    const rt::Bytes expected = "    7 | " + people::column(rt::sj(u8"ヤマダ"), 30) + " | " +
                               people::column(rt::sj(u8"山田 太郎"), 30) + " | S29/01/08  | " + rt::sj(u8"男") +
                               "  | 12    " + rt::Bytes(46, ' ');
    EXPECT_EQ(row, expected);
    EXPECT_EQ(people::patientListLine(12345, line).substr(0, 8), "12345 | ");
    EXPECT_EQ(row.find("hidden"), rt::Bytes::npos);  // the reserved item never shows
    // Put into the list with 41 more blanks.
    const people::MasterRows rows = people::masterRows({line});
    ASSERT_EQ(rows.text.size(), 1u);
    EXPECT_EQ(rows.text[0].size(), 186u);
}

TEST(Rows, ColumnsCutAtACharacterBoundaryAndArePadded) {
    const struct {
        const char8_t* text;
        size_t width;
        const char8_t* expected;
    } cases[] = {
        {u8"ABC", 5, u8"ABC  "},     {u8"ABCDEFG", 5, u8"ABCDE"},
        {u8"アイウ", 5, u8"アイ "},  // the third character would straddle the cut
        {u8"アイウ", 6, u8"アイウ"}, {u8"", 3, u8"   "},
    };
    for (const auto& c : cases) EXPECT_EQ(people::column(rt::sj(c.text), c.width), rt::sj(c.expected));
    // A kana name of 40 bytes shows cut to 30.
    const rt::Bytes forty = rt::sj(u8"アイウエオカキクケコサシスセソタチツテト");
    ASSERT_EQ(forty.size(), 40u);
    EXPECT_EQ(people::patientListLine(1, {forty, "", "", "", "", ""}).substr(8, 30), forty.substr(0, 30));
}

TEST(Rows, StaffRowsNumberInFourCharacters) {
    EXPECT_EQ(people::staffListLine(9, "Dr A"), " 9    Dr A");
    EXPECT_EQ(people::staffListLine(10, "Dr A"), " 10   Dr A");
    EXPECT_EQ(people::staffListLine(200, "Dr A"), " 200  Dr A");
}

TEST(Rows, NextIdIsTheHighestListedNumberPlusOne) {
    const auto line = [](const char* kana, const char* id) { return PATIENT_LINE{kana, "", "", "", "", id}; };
    const struct {
        std::vector<PATIENT_LINE> lines;
        const char* next;
    } cases[] = {
        {{line("A", "3"), line("B", "10"), line("C", "7")}, "11"},
        {{line("A", "000123")}, "124"},
        {{line("A", ""), line("B", "x"), line("C", "-4"), line("D", "0")}, "1"},
        {{line("", "99"), line("A", "2")}, "3"},      // a line without a kana name does not count
        {{line("A", "12345678901")}, "12345678902"},  // exact, plain digits
        {{}, "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(people::nextPatientId(c.lines), c.next);
}

TEST(Rows, MasterRowsSkipUnnamedLinesAndStopAtTheOpeningsCount) {
    std::vector<PATIENT_LINE> lines = {
        {"", "x", "", "", "", ""}, {"A", "", "", "", "", "1"}, {"B", "", "", "", "", "2"}};
    people::MasterRows rows = people::masterRows(lines);
    EXPECT_EQ(rows.count, 2);
    EXPECT_EQ(rows.lineIndex, (std::vector<int>{1, 2}));  // row 1 shows line 2
    rows = people::masterRows(lines, 2);
    EXPECT_TRUE(rows.stopped);
    EXPECT_EQ(rows.count, 2);
    EXPECT_EQ(rows.text.size(), 1u);
}

}  // namespace
