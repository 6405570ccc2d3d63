// cp932 text helpers: conversions and lead bytes checked against Python's cp932 codec (fixtures
// made by tests/fixtures/make_textlist_fixtures.py), the other byte functions against
// hand-written byte tables.
#include "rt/text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "rt_test_util.hpp"

namespace rt {
namespace {

using test::errorOf;

Bytes unhex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST(Text, ConversionsAgreeWithAnIndependentEncoder) {
    std::istringstream pairs(test::getBytes(test::fixture("cp932_pairs.tsv")));
    std::string line;
    int checked = 0;
    while (std::getline(pairs, line)) {
        const size_t tab = line.find('\t');
        const std::string utf8 = line.substr(0, tab);
        const Bytes cp932 = unhex(line.substr(tab + 1));
        EXPECT_EQ(fromUtf8(utf8), cp932) << utf8;
        EXPECT_EQ(sj(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size())), cp932) << utf8;
        EXPECT_EQ(toUtf8(cp932), utf8) << utf8;
        ++checked;
    }
    EXPECT_GE(checked, 15);
    EXPECT_EQ(sj(u8"ソ"), "\x83\x5C");  // backslash as second byte
    EXPECT_EQ(sj(u8"\\"), "\\");        // CP932, not SHIFT_JIS: 0x5C stays the backslash
}

TEST(Text, ConversionsNeverFail) {
    struct Case {
        Bytes in;
        std::string out;
    };
    const Case toUnicode[] = {
        {"\x81", "\xEF\xBF\xBD"},         // first byte with nothing after it
        {"A\x85\x40", "A\xEF\xBF\xBD@"},  // unassigned code: one byte replaced, the rest read on
        {"ab\x82", "ab\xEF\xBF\xBD"},     // a byte cut splitting a character
        {"\xA5\xA5\xA5", "\xEF\xBD\xA5\xEF\xBD\xA5\xEF\xBD\xA5"},  // "･･･"
    };
    for (const auto& c : toUnicode) EXPECT_EQ(toUtf8(c.in), c.out) << c.in;

    const Case toCp932[] = {
        {"caf\xC3\xA9", "caf?"},  // e-acute has no cp932 code
        {"a\xF0\x9F\x98\x80"
         "b",
         "a?b"},                   // a four-byte character is one '?'
        {"a\xC3", "a?"},           // UTF-8 cut short
        {"\xCE\xA9", "\x83\xB6"},  // Greek capital omega exists in cp932
    };
    for (const auto& c : toCp932) EXPECT_EQ(fromUtf8(c.in), c.out) << c.in;
}

TEST(Text, LeadBytesAgreeWithAnIndependentDecoder) {
    // Each byte value and whether Python's cp932 decoder, given it alone, waits for a second byte.
    std::istringstream table(test::getBytes(test::fixture("cp932_lead_bytes.tsv")));
    std::string hex;
    int lead = 0;
    int checked = 0;
    while (table >> hex >> lead) {
        const int b = std::stoi(hex, nullptr, 16);
        EXPECT_EQ(isLeadByte(static_cast<unsigned char>(b)), lead == 1) << "0x" << hex;
        EXPECT_EQ(b, checked) << "the table lists every byte in order";
        ++checked;
    }
    EXPECT_EQ(checked, 256);
}

TEST(Text, Trim) {
    const std::pair<Bytes, Bytes> cases[] = {
        {"", ""},
        {"  abc  ", "abc"},
        {"\x81\x40"
         "abc"
         "\x81\x40 \x81\x40",
         "abc"},                      // full-width blanks, mixed with half-width
        {" \x81\x40  \x81\x40", ""},  // blanks only
        {"a b\x81\x40"
         "c",
         "a b\x81\x40"
         "c"},                             // inner blanks stay
        {"\tabc\r\n", "\tabc\r\n"},        // tab, CR, LF are not blanks
        {"\x81\x81\x40", "\x81\x81\x40"},  // "＝@": 0x81 is a second byte here
        {"\x81\x81\x40 ", "\x81\x81\x40"},
        {"\x83\x81\x40", "\x83\x81\x40"},  // "メ@"
        {"\xB1 ", "\xB1"},                 // half-width kana is one byte
        {" \x82\xA0\x81\x40", "\x82\xA0"},
        {"ab\x81", "ab\x81"},  // a lone first byte at the end is text
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(trim(in), out) << in;
}

// The trim read in place agrees with a plain walk over the characters on every text of up to five
// bytes drawn from blanks, first bytes, the second byte of a full-width blank, a letter and a zero
// byte, alone and with up to eleven blanks after it and before it (the padding it reads eight
// bytes at a time): its shortcuts never cut into a double-byte character.
TEST(Text, TrimViewAgreesWithTheCharacterWalkOnShortTexts) {
    const auto walk = [](const std::string& t) {
        size_t begin = 0;
        while (begin < t.size()) {
            if (t[begin] == ' ') {
                ++begin;
            } else if (t.compare(begin, 2, "\x81\x40") == 0) {
                begin += 2;
            } else {
                break;
            }
        }
        size_t end = begin;
        for (size_t i = begin; i < t.size();) {
            if (t[i] == ' ') {
                ++i;
            } else if (t.compare(i, 2, "\x81\x40") == 0) {
                i += 2;
            } else {
                i += isLeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size() ? 2 : 1;
                end = i;
            }
        }
        return t.substr(begin, end - begin);
    };
    const auto hex = [](const std::string& t) {
        std::string out;
        for (const char c : t) out += std::to_string(static_cast<unsigned char>(c)) + " ";
        return out;
    };
    const char alphabet[] = {' ', '\x81', '\x40', 'a', '\x83', '\0'};
    std::string text;
    std::function<void()> each = [&] {
        for (size_t after = 0; after <= 11; ++after) {
            for (const size_t before : {size_t{0}, size_t{9}}) {
                const std::string padded = std::string(before, ' ') + text + std::string(after, ' ');
                ASSERT_EQ(std::string(trimView(padded)), walk(padded)) << hex(padded);
            }
        }
        if (text.size() == 5) return;
        for (const char c : alphabet) {
            text.push_back(c);
            each();
            text.pop_back();
        }
    };
    each();
}

TEST(Text, LeftRightAndMidCutBytes) {
    EXPECT_EQ(left("abc", 2), "ab");
    EXPECT_EQ(left("abc", 5), "abc");
    EXPECT_EQ(left("abc", 0), "");
    EXPECT_EQ(left("ab\x82\xA0", 3), "ab\x82");  // may keep a lone first byte
    EXPECT_EQ(right("abcd", 2), "cd");
    EXPECT_EQ(right("ab", 5), "ab");
    EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(mid("abc", 3, 10), "c");
    EXPECT_EQ(mid("abc", 4, 1), "");
    EXPECT_EQ(errorOf([] { left("a", -1); }), err::InvalidCall);
    EXPECT_EQ(errorOf([] { mid("a", 0, 1); }), err::InvalidCall);
}

TEST(Text, Instr) {
    struct Case {
        long start;
        Bytes text, pattern;
        long at;
    };
    const Case cases[] = {
        {1, "abcabc", "ca", 3},
        {4, "abcabc", "abc", 4},
        {5, "abcabc", "abc", 0},
        {1, "abc", "x", 0},
        {1, "abc", "B", 0},        // case-sensitive
        {1, "\x83\x5C", "\\", 2},  // a match may start on a second byte
        {1, "C:\\humid\\a.wav", "mid", 6},
        {9, "abc", "a", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(instr(c.start, c.text, c.pattern), c.at) << c.text << " " << c.pattern;
    EXPECT_EQ(errorOf([] { instr(0, "a", "a"); }), err::InvalidCall);
}

TEST(Text, UpperAsciiLeavesSecondBytes) {
    EXPECT_EQ(upperAscii("c:\\program files\\quorvex"), "C:\\PROGRAM FILES\\QUORVEX");
    EXPECT_EQ(upperAscii("a\x83\x61z\x82\x71"), "A\x83\x61Z\x82\x71");  // 0x61, 0x71 are second bytes
}

TEST(Text, CutAtCharBoundary) {
    const Bytes kana4 = "\x82\xA0\x82\xA2\x82\xA4\x82\xA6";  // four full-width characters
    struct Case {
        Bytes in;
        size_t max;
        Bytes out;
    };
    const Case cases[] = {
        {"abcdef", 4, "abcd"},
        {"ab", 4, "ab"},
        {"a" + kana4, 2, "a"},  // the character at bytes 2-3 would be split: dropped
        {"a" + kana4, 3, "a\x82\xA0"},
        {kana4, 8, kana4},
        {kana4, 7, "\x82\xA0\x82\xA2\x82\xA4"},
        {"\x82\xA0", 0, ""},
        {"\xB1\xB2\xB3", 2, "\xB1\xB2"},  // half-width kana: one byte each
    };
    for (const auto& c : cases) EXPECT_EQ(cutAtCharBoundary(c.in, c.max), c.out) << c.in << " " << c.max;
}

TEST(Text, ShortenCaption) {
    const Bytes dots = "\xA5\xA5\xA5";
    const Bytes a = "\x82\xA0", i = "\x82\xA2", u = "\x82\xA4", e = "\x82\xA6", o = "\x82\xA8";
    struct Case {
        Bytes in;
        size_t limit, keep;
        Bytes out;
    };
    const Case cases[] = {
        {a + i + u + e, 8, 8, a + i + u + e},                 // exactly the limit: whole
        {"A" + a + i + u + e, 8, 8, "A" + a + i + u + dots},  // 9 bytes: the split character is dropped
        {a + i + u + e + o, 8, 8, a + i + u + e + dots},      // five characters on an 8-byte button
        {a + i + u + e + o, 16, 16, a + i + u + e + o},       // and whole on a 16-byte one
        {"  abc \x81\x40", 8, 8, "abc"},                      // trimmed first
        {"\x81\x40"
         "ABCDEFGHIJKLM",
         12, 12, "ABCDEFGHIJKL" + dots},
        {"ABCDEFGHIJKL", 12, 12, "ABCDEFGHIJKL"},
        {Bytes(21, 'x'), 20, 18, Bytes(18, 'x') + dots},  // longer than 20: first 18 and the dots
        {Bytes(20, 'x'), 20, 18, Bytes(20, 'x')},
    };
    for (const auto& c : cases) EXPECT_EQ(shortenCaption(c.in, c.limit, c.keep), c.out) << c.in;
    EXPECT_EQ(shortenCaption("ABCDEFGHIJKLM", 12), "ABCDEFGHIJKL" + dots);
}

TEST(Text, DateText) {
    EXPECT_EQ(dateText(2024, 3, 7), "2024/03/07");
    EXPECT_EQ(dateText(1999, 12, 31), "1999/12/31");
}

}  // namespace
}  // namespace rt
