// The percentage and reference-mark rule of every item: counts, total, bounds and sex give the
// text of the percentage field.
#include <gtest/gtest.h>

#include "counting/marks.hpp"
#include "counting_fixture.hpp"
#include "program/kisodata_file.hpp"

namespace {

struct MarkCase {
    int count, total;
    bool named;
    const char *lowerMale, *upperMale, *lowerFemale, *upperFemale;
    int sex;
    const char* field;
};

// clang-format off
const MarkCase kCases[] = {
    // count total named  LM      UM      LF    UF    sex  field
    {1,   8,    true,  "",     "10",   "",   "",   0,   "12.5 H"},  // above the upper bound
    {1,   8,    true,  "",     "12.5", "",   "",   0,   "12.5"},    // equal is inside
    {31,  625,  true,  "5",    "",     "",   "",   1,   "5.0"},     // 4.96 reads 5.0: judged on the text
    {0,   10,   false, "1",    "",     "",   "",   0,   ""},        // unnamed and zero: empty
    {0,   10,   true,  "1",    "",     "",   "",   0,   "0.0 L"},   // named zero is shown and marked
    {1,   2500, false, "",     "",     "",   "",   0,   ""},        // 0.04 reads 0.0: unnamed, empty
    {2,   2500, false, "",     "",     "",   "",   0,   "0.1"},
    {5,   10,   true,  "  ",   "\x81\x40", "", "", 0,  "50.0"},     // blank bounds are no bounds
    {5,   10,   true,  "",     "abc",  "",   "",   0,   "50.0 H"},  // no number counts 0
    {5,   10,   true,  "abc",  "",     "",   "",   0,   "50.0"},
    {49,  400,  true,  "",     "",     "",   "",   0,   "12.3"},    // a half rounds away from zero
    {7,   7,    true,  "",     "99",   "",   "",   0,   "100.0 H"},
    // A woman is judged by her own interval whenever one of its bounds is set.
    {15,  1000, true,  "3",    "7",    "2",  "8",  2,   "1.5 L"},
    {25,  1000, true,  "3",    "7",    "2",  "8",  2,   "2.5"},
    {75,  1000, true,  "3",    "7",    "2",  "8",  2,   "7.5"},
    {90,  1000, true,  "3",    "7",    "2",  "8",  2,   "9.0 H"},
    {75,  1000, true,  "3",    "7",    "2",  "",   2,   "7.5"},     // one female bound decides
    {25,  1000, true,  "3",    "7",    "",   "",   2,   "2.5 L"},   // no female bounds: the male pair
    {15,  1000, true,  "",     "",     "2",  "8",  1,   "1.5"},     // a man never by the female pair
    {15,  1000, true,  "",     "",     "2",  "8",  0,   "1.5"},
    // Lower bound above the upper one: the lower test comes first.
    {70,  1000, true,  "10",   "5",    "",   "",   0,   "7.0 L"},
    {30,  1000, true,  "10",   "5",    "",   "",   0,   "3.0 L"},
    {120, 1000, true,  "10",   "5",    "",   "",   0,   "12.0 H"},
};
// clang-format on

TEST(PercentAndMark, OneRuleForEveryItem) {
    for (const MarkCase& c : kCases) {
        const rt::Bytes lm = c.lowerMale, um = c.upperMale, lf = c.lowerFemale, uf = c.upperFemale;
        const float percent = static_cast<float>(c.count / static_cast<double>(c.total) * 100);
        EXPECT_EQ(counting::percentFieldText(percent, c.named, {lm, um, lf, uf}, c.sex), c.field)
            << c.count << "/" << c.total << " sex " << c.sex << " bounds " << c.lowerMale << "," << c.upperMale << ","
            << c.lowerFemale << "," << c.upperFemale;
    }
}

using counting_test::Counting;

// The refresh applies the rule to every item, each with its own row of the table and its own
// field, items 1 and 2 included.
TEST_F(Counting, RefreshWritesEveryItemsPercentageWithItsOwnRow) {
    ReferenceState& ref = q.reference;
    ref.REF_UPPER_MALE(1) = "10";     // item 1: 1 of 8 = 12.5 -> H
    ref.REF_LOWER_MALE(2) = "30";     // item 2: 2 of 8 = 25.0 -> L
    ref.REF_LOWER_FEMALE(32) = "50";  // item 32: 5 of 8, a woman -> 62.5 inside her interval
    ref.REF_UPPER_FEMALE(32) = "70";
    ref.REF_UPPER_MALE(32) = "60";
    q.program.SUBJECT_SEX = 2;
    kisodata::itemName(q.program, 3) = "  ";  // item 3 unnamed with no count: empty
    typeCount(1, "1\r\n");
    typeCount(2, "2\r\n");
    typeCount(32, "5\r\n");
    EXPECT_EQ(percentText(1), "12.5 H");
    EXPECT_EQ(percentText(2), "25.0 L");
    EXPECT_EQ(percentText(3), "");
    EXPECT_EQ(percentText(4), "0.0");  // named, no count
    EXPECT_EQ(percentText(32), "62.5");
    EXPECT_EQ(total().text(), "8");
}

}  // namespace
