// The cells of the report's tables: the range cell in both tables' forms, the item row rule
// ({item, group} x print-blank option x result texts), names cut at a character, and the optional
// values' marks as the PRINTER press judges them.
#include <cstring>

#include "program/kisodata_file.hpp"
#include "report/optional_marks.hpp"
#include "report/range_cell.hpp"
#include "report_fixture.hpp"

namespace report_test {
namespace {

TEST(RangeCell, LinesAsTheBoundsSay) {
    struct Line {
        float dy, points;
        std::string text;
    };
    struct Case {
        std::string lm, um, lf, uf;
        bool itemTable;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        // No bound: no cell.
        {"", "", " ", U(u8"　"), true, {}},
        // Equal by value: one 8 pt line of the male texts, also when spelt differently.
        {"10", "20", "10.0", "20", true, {{16, 8, U(u8"10 ～ 20")}}},
        {"abc", "5", "", "5.0", true, {{16, 8, U(u8"abc ～ 5")}}},
        // Different: a 6 pt line per sex, item table at -44 / +100.
        {"10", "20", "12", "22", true, {{-44, 6, U(u8"♂ 10 ～ 20")}, {100, 6, U(u8"♀ 12 ～ 22")}}},
        // The joiner is dropped from a pair with an upper bound only; a lone lower keeps it.
        {"", "20", "12", "", true, {{-44, 6, U(u8"♂ 20")}, {100, 6, U(u8"♀ 12 ～ ")}}},
        {"5", "20", "", "", true, {{-44, 6, U(u8"♂ 5 ～ 20")}, {100, 6, U(u8"♀  ～ ")}}},
        // The optional values' table: " ～ " always, lines at -12 / +68.
        {"", "20", "12", "", false, {{-12, 6, U(u8"♂  ～ 20")}, {68, 6, U(u8"♀ 12 ～ ")}}},
        {" 3", "7 ", "3", "7", false, {{16, 8, U(u8"3 ～ 7")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lm + "|" + c.um + "|" + c.lf + "|" + c.uf);
        ReferenceState ref;
        ref.REF_LOWER_MALE(9) = rt::fromUtf8(c.lm);
        ref.REF_UPPER_MALE(9) = rt::fromUtf8(c.um);
        ref.REF_LOWER_FEMALE(9) = rt::fromUtf8(c.lf);
        ref.REF_UPPER_FEMALE(9) = rt::fromUtf8(c.uf);
        testing_support::ScriptedPrinter printer;
        printer.startDocument("t", "");
        rt::Page& page = printer.startPage();
        page.setColor(5);
        report::drawRangeCell(page, ref, 9, 5000, c.itemTable ? report::kItemRange : report::kOptionalRange);
        std::vector<TextAt> expected;
        for (const Line& l : c.lines) expected.push_back({l.text, 2520, 5000 + l.dy, l.points, kCyan});
        EXPECT_EQ(textsOf(page.log()), expected);
    }
}

struct RowRule : Report {};

// One row of the item table: entry 5 (an item) or 33 (a group) alone, named, its field holding a
// text, with the print-blank option on or off.
TEST_F(RowRule, ResultCellAsTheRuleSays) {
    struct Case {
        int k;
        const char* option;
        const char* text;
        bool printed;
        float x;
        const char* shown;  // the 12-byte field
    };
    const Case cases[] = {
        {5, "0", "12.5", true, 1200, "        12.5"},
        {5, "1", "12.5", true, 1200, "        12.5"},
        {5, "0", "", true, 1200, "            "},
        {5, "1", "", false, 0, ""},
        {5, "1", "0.0", false, 0, ""},
        {5, "2", "0", false, 0, ""},
        {5, "0", "0.0", true, 1200, "         0.0"},
        {5, "1", "3.5 L", true, 1340, "       3.5 L"},
        {5, "0", "97.0 H", true, 1340, "      97.0 H"},
        {5, "0", "1.0 l", true, 1200, "       1.0 l"},
        {33, "1", "", true, 1200, "            "},
        {33, "1", "0.0", true, 1200, "         0.0"},
        {33, "0", "40.0 H", true, 1340, "      40.0 H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + " option " + c.option + " text '" + c.text + "'");
        nameOnly({c.k});
        q.report.PRINT_UNCOUNTED_BLANK = c.option;
        rt::Control& field = c.k <= 32 ? *item(c.k).percent
                                       : *q.counting.bound.groupFields[static_cast<size_t>(c.k - 32)];
        field.setText(c.text);
        rt::Page& page = freshPage();
        const report::TableRows rows = report::drawItemTable(q, page);
        EXPECT_EQ(rows.ITEM_ROW_COUNT, 1);
        EXPECT_EQ(rows.GROUP_ROW_COUNT, c.k >= 33 ? 1 : 0);
        std::vector<TextAt> cells;
        for (const TextAt& t : textsOf(page.log()))
            if (t.y == 4700) cells.push_back(t);
        std::vector<TextAt> expected{{"N" + std::to_string(c.k), 180, 4700, 10, kCyan}};
        if (c.printed) expected.push_back({c.shown, c.x, 4700, 10, kBlack});
        EXPECT_EQ(cells, expected);
        field.setText("");
    }
}

TEST_F(RowRule, NamesAreCutToFourteenBytesNeverHalfACharacter) {
    nameOnly({});
    kisodata::itemName(q.program, 1) = rt::sj(u8"  ABCDEFGHIJKLM漢字  ");  // 13 bytes, then a character across byte 14
    kisodata::itemName(q.program, 2) = rt::sj(u8"ABCDEFGHIJKL漢字");       // 12 + 2 bytes: whole at 14
    kisodata::optionalValueName(q.program, 3) = rt::sj(u8"123456789012345");
    rt::Page& page = freshPage();
    report::drawOptionalTable(q, page);
    report::drawItemTable(q, page);
    const auto texts = textsOf(page.log());
    const auto has = [&](const std::string& text, float y) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const TextAt& t) { return t.text == text && t.x == 180 && t.y == y; });
    };
    EXPECT_TRUE(has(U(u8"ABCDEFGHIJKLM"), 4700));
    EXPECT_TRUE(has(U(u8"ABCDEFGHIJKL漢"), 4880));
    EXPECT_TRUE(has(U(u8"12345678901234"), 2120 + 180 * 3));
}

TEST_F(RowRule, OptionalMarksAtThePress) {
    struct Case {
        const char* value;
        const char *lm, *um, *lf, *uf;
        int sex;
        const char* mark;
    };
    const Case cases[] = {
        {"", "5", "", "", "", 0, ""},  // a blank value is not judged
        {"4.9", "5", "10", "", "", 0, " L"}, {"10.1", "5", "10", "", "", 1, " H"},
        {"5", "5", "10", "", "", 0, ""},    // strict: a value on its bound has no mark
        {"0", "5", "", "", "", 0, " L"},    // a real 0 below the bound
        {"---", "5", "", "", "", 0, " L"},  // no number counts 0
        {" 7", "5", "6", "", "", 0, " H"},   {"7", "5", "10", "8", "", 2, " L"},  // a woman: her own pair
        {"9", "5", "10", "", "8", 2, " H"},  {"7", "8", "10", "", "", 1, " L"},
        {"12", "", "", "", "", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " sex " + std::to_string(c.sex));
        const int row = 36;
        q.reference.REF_LOWER_MALE(row) = c.lm;
        q.reference.REF_UPPER_MALE(row) = c.um;
        q.reference.REF_LOWER_FEMALE(row) = c.lf;
        q.reference.REF_UPPER_FEMALE(row) = c.uf;
        q.program.SUBJECT_SEX = c.sex;
        EXPECT_EQ(report::optionalValueMark(q, c.value, row - 35), c.mark);
    }
}

// A value typed with Enter carries the same mark on the screen and on the page: man and woman,
// female bounds set and blank, the male pair always set (0 to 0.3).
TEST_F(RowRule, ScreenAndPaperAgreeOnAnOptionalValue) {
    struct Case {
        const char8_t* sex;
        const char *lf, *uf;
        const char* value;
        const char* mark;
    };
    const Case cases[] = {
        {u8"男", "", "", "0.35", " H"},       {u8"男", "0.1", "0.2", "0.25", ""},  // a man: the male pair
        {u8"男", "", "", "0.2", ""},          {u8"男", "0.4", "0.5", "0.2", ""},
        {u8"女", "", "", "0.35", ""},  // no female bounds: no mark, never the male pair
        {u8"女", "0.1", "0.2", "0.25", " H"}, {u8"女", "0.4", "0.5", "0.35", " L"},
        {u8"女", "0.1", "0.4", "0.35", ""},  // inside her own pair, above the male one
        {u8"女", "0.4", "", "0.2", " L"},     {u8"女", "", "0.2", "0.25", " H"},  // one female bound set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.sex) + " " + c.lf + "-" + c.uf + " " + c.value);
        q.reference.REF_LOWER_MALE(36) = "0";
        q.reference.REF_UPPER_MALE(36) = "0.3";
        q.reference.REF_LOWER_FEMALE(36) = c.lf;
        q.reference.REF_UPPER_FEMALE(36) = c.uf;
        q.people.EDIT87->setText(rt::sj(c.sex));
        q.program.SUBJECT_SEX = U(c.sex) == U(u8"女") ? 2 : 1;
        kisodata::optionalValueName(q.program, 1) = "Option1";
        rt::Control& field = *q.program.OPTIONAL_VALUE_FIELD(1);
        field.setFocus();
        settle();
        field.userSetText(std::string(c.value) + "\r\n");
        settle();
        const rt::Bytes onScreen = q.reference.OPTIONAL_VALUE_MARK(1);
        EXPECT_EQ(onScreen, c.mark);

        printer().printed.clear();
        printWith("BUTTON245");
        const auto texts = textsOf(printedPage());
        const std::string printed = std::string(12 - std::strlen(c.value), ' ') + c.value + c.mark;
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TextAt& t) { return t.text == printed; }))
            << "not printed: \"" << printed << "\"";
        EXPECT_EQ(q.reference.OPTIONAL_VALUE_MARK(1), onScreen);
    }
}

TEST_F(RowRule, PrinterSetsTheSexAndTheTwelveMarks) {
    struct Case {
        std::string sexField;
        int sexBefore, sexAfter;
    };
    const Case cases[] = {{U(u8"女"), 0, 2}, {U(u8" 男 "), 2, 1}, {U(u8""), 2, 2}, {U(u8"1"), 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sexField);
        q.program.SUBJECT_SEX = c.sexBefore;
        q.people.EDIT87->setText(rt::fromUtf8(c.sexField));
        for (int k = 1; k <= 12; ++k) {
            q.reference.REF_LOWER_MALE(35 + k) = "10";
            q.reference.REF_LOWER_FEMALE(35 + k) = "";
            q.reference.REF_UPPER_FEMALE(35 + k) = "20";
            q.program.OPTIONAL_VALUE_FIELD(k)->setText(k % 2 ? "5" : "25");
        }
        settle();
        pressPrinter();
        EXPECT_EQ(q.program.SUBJECT_SEX, c.sexAfter);
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(q.reference.OPTIONAL_VALUE_MARK(k), c.sexAfter == 2 ? (k % 2 ? "" : " H") : (k % 2 ? " L" : ""));
        clickOnForm15("BUTTON246");
    }
}

}  // namespace
}  // namespace report_test
