// Text lists: the item reader on committed fixtures (made by tests/fixtures/make_textlist_fixtures.py
// with Python's cp932 codec), the line reader, and the writers.
#include "rt/textlist.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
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
          "\201\100full",  // a full-width blank (0x81 0x40) before "full"
          "", "", ""},
         err::ReadPastEnd},
        {"lf_only.da", {"a", "b", "c\nd", "e"}, err::ReadPastEnd},
        {"nul_bytes.da", {"12", "3", "4"}, err::ReadPastEnd},
        {"trailing_empty_line.da", {"1", "2", "3", "4", ""}, err::ReadPastEnd},
        {"after_quote_text.da", {"ab", "", "c"}, err::ReadPastEnd},
        {"interior_ctrlz.da",
         {"a", "\032b"},  // 0x1A before "b"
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

// An item as the plain rule writes it, byte by byte: in quotes, '"' as the full-width quote, CR and
// LF as a blank, NUL left out.
std::string quotedByteByByte(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') {
            out += "\xFA\x57";
        } else if (c == '\r' || c == '\n') {
            out += ' ';
        } else if (c != '\0') {
            out += c;
        }
    }
    return out + "\"";
}

// The writer copies eight bytes at once where none of them needs changing, the rest byte by byte;
// it agrees with the plain rule on every item of up to four bytes drawn from the changed bytes,
// blanks, a letter and bytes of double-byte characters; on each changed byte at every place of
// items up to 40 bytes long (across the words it reads); and on empty, blank and long items. All
// go into one writer without a reserve, in rows of up to seven, so its buffer grows meanwhile.
TEST(TextList, ItemsAgreeWithTheByteByByteRule) {
    const std::string alphabet("\"\r\n\0 a\x81\x40\xFA\x57\xFF\x80", 12);
    std::vector<std::string> items = {"",
                                      " ",
                                      "       ",
                                      "\x81\x40\x81\x40",
                                      std::string(2000, ' '),
                                      std::string(2000, '"'),
                                      std::string(2000, '\0')};
    std::string text;
    const std::function<void()> each = [&] {
        items.push_back(text);
        if (text.size() == 4) return;
        for (const char c : alphabet) {
            text.push_back(c);
            each();
            text.pop_back();
        }
    };
    each();
    for (size_t length = 1; length <= 40; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (const char changed : {'"', '\r', '\n', '\0'}) {
                std::string item(length, length % 2 == 0 ? 'a' : '\x83');
                item[at] = changed;
                items.push_back(item);
                item[length - 1 - at] = '"';  // a second one, before or after it
                items.push_back(item);
            }
        }
    }
    std::string longItem;
    for (size_t k = 0; k < 3000; ++k)
        longItem += k % 97 == 0 ? '"' : k % 89 == 0 ? '\n' : static_cast<char>('0' + k % 10);
    items.push_back(longItem);

    TextListLines lines;
    std::string expected;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k % 7 != 0) expected += ',';
        lines.item(items[k]);
        expected += quotedByteByByte(items[k]);
        if (k % 7 == 6) {
            lines.endRow();
            expected += "\r\n";
        }
    }
    lines.endRow();
    expected += "\r\n";
    EXPECT_EQ(lines.size(), expected.size());
    const Bytes written = lines.take();
    ASSERT_EQ(written.size(), expected.size());
    for (size_t k = 0, at = 0; k < items.size(); ++k) {  // the first item that differs, when one does
        const size_t length = quotedByteByByte(items[k]).size() + (k % 7 != 0 ? 1 : 0) + (k % 7 == 6 ? 2 : 0);
        ASSERT_EQ(written.substr(at, length), expected.substr(at, length)) << "item " << k;
        at += length;
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(lines.take(), "") << "the writer starts empty again";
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
