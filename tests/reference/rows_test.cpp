// The rows of the reference-interval window: labels from the stored names, and each row's
// 133-byte line in the list.
#include <gtest/gtest.h>

#include "reference/reference_fixture.hpp"
#include "reference/reference_rows.hpp"
#include "rt/text.hpp"
#include "support/fixture.hpp"

namespace {

using reference::listLine;
using reference::rowLabels;
using reference_test::fixture;

TEST(RowLabels, NamesFromTheirSlotsOrTheirDefaults) {
    testing_support::Harness h;
    Quorvex& q = *h.q;
    auto& slot = q.program.KISODATA_FIELD;
    slot(1) = "Neutro" + std::string(24, ' ');  // as read: padded to 30 bytes
    slot(2) = rt::sj(u8"　 Lymph ocyte　");     // blanks around, one inside
    slot(3) = std::string(30, ' ');             // blanks only
    slot(4) = "\t";                             // a tab is no blank
    slot(33) = "Granulo";
    slot(36) = "100";  // the target count and the bar count never name a row
    slot(37) = "16";
    slot(38) = "CRP";
    slot(40) = rt::sj(u8"　");
    slot(49) = "A name longer than twenty bytes";
    const reference::RowLabels labels = rowLabels(q);
    const struct {
        int row;
        rt::Bytes label;
    } cases[] = {
        {0, ""},
        {1, "Neutro"},
        {2, "Lymph ocyte"},
        {3, "ITEM_03"},
        {4, "\t"},
        {5, "ITEM_05"},
        {32, "ITEM_32"},
        {33, "Granulo"},
        {34, "SUM OF ITEM_2"},
        {35, "SUM OF ITEM_3"},
        {36, "CRP"},  // slot 38
        {37, "OTH_02"},
        {38, "OTH_03"},                           // slot 40: a full-width blank only
        {47, "A name longer than twenty bytes"},  // whole; only the list cuts it
        {48, ""},
        {100, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(labels(c.row), c.label) << c.row;
}

TEST(ListLines, ColumnsOfFixedWidthCutAtACharacterBoundary) {
    const auto spaces = [](size_t n) { return std::string(n, ' '); };
    const struct {
        const char* what;
        rt::Bytes label;
        reference::Row bounds;
        rt::Bytes line;
    } cases[] = {
        {"row 1 with two bounds",
         "ITEM_01",
         {"10", "20", "", ""},
         "ITEM_01" + spaces(13) + " | 10" + spaces(14) + " | 20" + spaces(14) + " | " + spaces(16) + " | " +
             spaces(16) + spaces(37)},
        {"eleven full-width characters",
         rt::sj(u8"一二三四五六七八九十壱"),
         {"10", "20", "", ""},
         fixture("label_cut_line.bin")},
        {"a cut through a character, blanks around a bound, an 18-byte bound",
         rt::sj(u8"A一二三四五六七八九十"),
         {rt::sj(u8"　3.5　"), "12345678901234567890", "", "x"},
         fixture("label_odd_line.bin")},
        {"no label (a line past row 47)",
         "",
         {"1", "2", "3", "4"},
         spaces(20) + " | 1" + spaces(15) + " | 2" + spaces(15) + " | 3" + spaces(15) + " | 4" + spaces(15) +
             spaces(37)},
    };
    for (const auto& c : cases) {
        const rt::Bytes line = listLine(c.label, c.bounds);
        EXPECT_EQ(line.size(), 133u) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
    }
}

}  // namespace
