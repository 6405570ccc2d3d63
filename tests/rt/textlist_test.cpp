// Text lists: the item reader on committed fixtures (made by tests/fixtures/make_textlist_fixtures.py
// with Python's cp932 codec), the line reader, and the writers.
#include "rt/textlist.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "rt/files.hpp"
#include "rt_test_util.hpp"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::errorOf;
using test::fixture;
using test::getBytes;
using test::putBytes;

// Every item of a fixture until the end test says the end, and what one more read raises.
struct ItemCase {
    std::string file;
    std::vector<Bytes> items;
    int errorAfter;  // error of the read after the last item (0: the file is at its end)
};

std::vector<Bytes> itemsUntilEnd(TextListReader& reader) {
    std::vector<Bytes> items;
    while (!reader.atEnd()) items.push_back(reader.readItem());
    return items;
}

TEST(TextList, ItemRules) {
    const ItemCase cases[] = {
        {"quoted_comma_colon.da", {"1,5", "2:5", "3", "4", ""}, err::ReadPastEnd},
        {"blanks.da",
         {"  in quotes  ", "bare text", "\t tab",
          "\x81\x40"
          "full",
          "", "", ""},
         err::ReadPastEnd},
        {"lf_only.da", {"a", "b", "c\nd", "e"}, err::ReadPastEnd},
        {"nul_bytes.da", {"12", "3", "4"}, err::ReadPastEnd},
        {"trailing_empty_line.da", {"1", "2", "3", "4", ""}, err::ReadPastEnd},
        {"after_quote_text.da", {"ab", "", "c"}, err::ReadPastEnd},
        {"interior_ctrlz.da",
         {"a",
          "\x1A"
          "b"},
         err::ReadPastEnd},
        {"unclosed_quote.da", {"open item", "next"}, err::ReadPastEnd},
        {"sjis_items.da", {"\x83\x5C\x95\x5C", "\x94\x5C\x97\xCD", "\x83\x5C\x83\x7C"}, err::ReadPastEnd},
        {"ctrlz_only.da", {}, err::ReadPastEnd},
    };
    for (const auto& c : cases) {
        TextListReader reader(fixture(c.file));
        EXPECT_EQ(itemsUntilEnd(reader), c.items) << c.file;
        EXPECT_EQ(errorOf([&] { reader.readItem(); }), c.errorAfter) << c.file;
    }
}

TEST(TextList, RowsOfFourRunOutOrBreak) {
    TextListReader missing(fixture("missing_fourth.da"));
    for (const Bytes expected : {"1", "2", "3"}) EXPECT_EQ(missing.readItem(), expected);
    EXPECT_TRUE(missing.atEnd());
    EXPECT_EQ(errorOf([&] { missing.readItem(); }), err::ReadPastEnd);

    TextListReader quote(fixture("second_quote.da"));
    EXPECT_EQ(errorOf([&] { quote.readItem(); }), err::BadQuote);
}

TEST(TextList, ReferenceTableOf47Rows) {
    TextListReader reader(fixture("kijun47.da"));
    std::vector<std::vector<Bytes>> rows;
    while (!reader.atEnd()) {
        std::vector<Bytes> row;
        for (int i = 0; i < 4; ++i) row.push_back(reader.readItem());
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 47u);
    EXPECT_EQ(rows[0], (std::vector<Bytes>{"1.5", "11", "1", "10.9"}));
    EXPECT_EQ(rows[2][2], "");
    EXPECT_EQ(rows[4][3], "\x83\x5C\x95\x5C , : \x81\x40");
    EXPECT_EQ(rows[46][0],
              "\x81\x40"
              "12 ");  // quoted: the blanks stay
}

TEST(TextList, Lines) {
    TextListReader dirs(fixture("dirs.txt"));
    std::vector<Bytes> lines;
    while (!dirs.atEnd()) lines.push_back(dirs.readLine());
    EXPECT_EQ(lines, (std::vector<Bytes>{"\\WINDOWS\\media", "\\WINDOWS\\media\\\x83\x5C", "a\nb"}));
    EXPECT_EQ(errorOf([&] { dirs.readLine(); }), err::ReadPastEnd);

    TextListReader single(fixture("noeol.txt"));
    EXPECT_EQ(single.readLine(), "only line");
    EXPECT_TRUE(single.atEnd());
}

class TextListFiles : public test::InTempFolder {};

TEST_F(TextListFiles, OpenFailures) {
    fs::create_directory("KIJUN.DA");
    EXPECT_EQ(errorOf([] { TextListReader r("MISSING"); }), err::FileNotFound);
    EXPECT_EQ(errorOf([] { TextListReader r("KIJUN.DA"); }), err::AccessDenied);
    EXPECT_EQ(errorOf([] { TextListReader r("*.DA"); }), err::BadFileName);
}

TEST_F(TextListFiles, ContentIsTakenAtTheOpen) {
    putBytes("list", "\"1\"\r\n\x1A");
    TextListReader reader("list");
    putBytes("list", "\"1\"\r\n\"2\"\r\n\x1A");
    EXPECT_EQ(reader.readItem(), "1");
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(TextListFiles, WriterQuotesEveryItemAndReadsBack) {
    const std::vector<std::vector<Bytes>> rows = {
        {"1.5", "", "\x83\x5C\x95\x5C", "say \"hi\""},
        {"a\r\nb", " x ", "\x94\x5C", "\x81\x81"},
    };
    writeTextList("out.da", rows);
    EXPECT_EQ(getBytes("out.da"), getBytes(fixture("written_expected.da")));

    TextListReader reader("out.da");
    std::vector<Bytes> items = itemsUntilEnd(reader);
    EXPECT_EQ(items, (std::vector<Bytes>{"1.5", "", "\x83\x5C\x95\x5C", "say \xFA\x57hi\xFA\x57", "a  b", " x ",
                                         "\x94\x5C", "\x81\x81"}));

    writeTextList("out.da", {});  // a rewrite replaces the whole list
    EXPECT_EQ(getBytes("out.da"), "\x1A");
}

TEST_F(TextListFiles, NulBytesInAnItemAreLeftOutOnBothSides) {
    // A name taken from a zero-padded record field, and NULs inside items: the reader skips NUL
    // bytes wherever they stand, so the writer leaves them out and the list reads back as written.
    const std::vector<std::vector<Bytes>> rows = {
        {Bytes("Neutro\0\0\0", 9), Bytes("\0x", 2)},
        {Bytes("1\0"
               "2",
               3),
         Bytes("\0", 1)},
    };
    writeTextList("out.da", rows);
    EXPECT_EQ(getBytes("out.da"), "\"Neutro\",\"x\"\r\n\"12\",\"\"\r\n\x1A");
    TextListReader reader("out.da");
    EXPECT_EQ(itemsUntilEnd(reader), (std::vector<Bytes>{"Neutro", "x", "12", ""}));
}

TEST_F(TextListFiles, LineWriter) {
    writeLines("dirs.txt", {"\\WINDOWS\\media", "\\WINDOWS\\media\\\x83\x5C"});
    EXPECT_EQ(getBytes("dirs.txt"), getBytes(fixture("lines_expected.txt")));
}

}  // namespace
}  // namespace rt
