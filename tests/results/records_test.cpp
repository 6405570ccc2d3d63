// The result records' codecs against records made by Python's cp932 codec, and the list line.
#include "results_fixture.hpp"
#include "results/result_list.hpp"
#include "results/result_records.hpp"

#include <random>

namespace {

using namespace results;

// Every field set here is part of record_a.bin, so its encoding must match that file byte for
// byte: changing any value here means making the fixture again.
RecordA fixtureA() {
    RecordA a;
    a.value(1) = "12.5";
    a.value(2) = "0.8";
    a.value(countSlot(1)) = "3";
    a.value(countSlot(2)) = "7";
    a.value(percentSlot(1)) = "30.0 H";
    a.value(percentSlot(2)) = "70.0";
    a.value(groupSlot(1)) = "100.0";
    a.value(kTotalSlot) = "10";
    a.date = "2026/12/12";
    a.doctor = "1";
    a.technician = "-1";
    a.name = rt::sj(u8"山田　太郎");
    a.birthday = "S50.01.01";
    a.age = "51";
    a.sex = rt::sj(u8"男");
    a.id = "ID0001";
    return a;
}

TEST(ResultRecords, EachCodecWritesTheFixtureBytesAndReadsThemBack) {
    const RecordA a = fixtureA();
    // The fixture file is decoded directly, not the output of encode, so writing and reading are
    // each checked against the same reference bytes on their own.
    EXPECT_EQ(encode(a), results_test::fixture("record_a.bin"));
    const RecordA back = decodeA(results_test::fixture("record_a.bin"));
    EXPECT_EQ(rt::trim(back.name), a.name);
    EXPECT_EQ(rt::trim(back.value(percentSlot(1))), "30.0 H");
    // The total is read back untrimmed: "10" followed by five spaces fills its 7-byte slot, the
    // same width as the zero-filled slot 81 below.
    EXPECT_EQ(back.value(kTotalSlot), "10     ");
    EXPECT_EQ(back.value(81), rt::Bytes(7, '\0'));  // slots no field fills are zero bytes

    RecordB b;
    b.text(1) = rt::sj(u8"  右上葉の陰影");
    b.text(9) = rt::sj(u8"所見あり");
    b.path(1) = "img/first.jpg";
    b.path(4) = "img/fourth.bmp";
    EXPECT_EQ(encode(b), results_test::fixture("record_b.bin"));
    const RecordB bBack = decodeB(results_test::fixture("record_b.bin"));
    EXPECT_EQ(bBack.text(1).size(), 50u);  // the sheet texts come back as stored, padded
    EXPECT_EQ(rt::trim(bBack.path(4)), "img/fourth.bmp");

    RecordC c;
    c.line(1) = rt::sj(u8" 経過観察");
    c.line(30) = rt::sj(u8"最終行");
    EXPECT_EQ(encode(c), results_test::fixture("record_c.bin"));
    // Decoding keeps a line's leading blank, so the stored text is not trimmed on the left.
    EXPECT_EQ(decodeC(results_test::fixture("record_c.bin")).line(1).substr(0, 1), " ");
}

TEST(ResultRecords, AFieldTooLongIsCutAtACharacterBoundary) {
    RecordA a;
    a.name = rt::Bytes(31, 'x') + rt::sj(u8"山");  // the double-byte character would straddle byte 32
    const RecordA back = decodeA(encode(a));
    // Byte 32 is padded with a space in place of the double-byte character, so the name comes back
    // as 32 bytes with no half character.
    EXPECT_EQ(back.name, rt::Bytes(31, 'x') + " ");
}

TEST(ResultRecords, DeletedMarkIsExact) {
    const struct {
        const char* name;
        bool deleted;
    } cases[] = {{"apusoi4123w", true}, {"  apusoi4123w  ", true}, {"APUSOI4123W", false}, {"apusoi4123wx", false}};
    for (const auto& c : cases) {
        RecordA a;
        a.name = c.name;
        // The mark counts with blanks around it, but not with any other letter case or with one
        // more character.
        EXPECT_EQ(isDeleted(storedName(encode(a))), c.deleted) << c.name;
    }
}

TEST(ResultList, LinesAreAlwaysTheirWidthWithTheRecordNumberReadBack) {
    RecordA a = fixtureA();
    const rt::Bytes line = resultListLine(3, 27, a);
    EXPECT_EQ(line.size(), 129u);
    // The list position is right-aligned in 8 bytes and the record number in 7 plus a space, each
    // followed by " | ". This puts the name column at byte 20.
    EXPECT_EQ(line.substr(0, 20), "       3 |     27 | ");
    EXPECT_EQ(recordNumberText(line), "     27 ");
    EXPECT_EQ(recordNumber(line), 27);
    // Blanks, including full-width ones, are trimmed before the padding. A double-byte character
    // that would cross the 18-byte name column becomes a space, and an ID longer than its 6-byte
    // column is cut.
    const struct {
        rt::Bytes name, id;
        rt::Bytes nameColumn, idColumn;
    } cases[] = {
        {"", "", rt::Bytes(18, ' '), rt::Bytes(6, ' ')},
        {rt::Bytes(17, 'n') + rt::sj(u8"山"), "1234567", rt::Bytes(17, 'n') + " ", "123456"},
        {rt::sj(u8"　佐藤　"), " 42 ", rt::sj(u8"佐藤") + rt::Bytes(14, ' '), "42    "},
    };
    for (const auto& c : cases) {
        a.name = c.name;
        a.id = c.id;
        // 999999 fills the record-number column, and it still reads back as a number.
        const rt::Bytes l = resultListLine(1, 999999, a);
        EXPECT_EQ(l.size(), 129u);
        EXPECT_EQ(l.substr(20, 18), c.nameColumn);
        EXPECT_EQ(l.substr(81, 6), c.idColumn);
        EXPECT_EQ(recordNumber(l), 999999);
    }
}

// Random bytes never break the decoder or the line builder: every line stays 129 bytes and
// gives back the record number it was built with.
TEST(ResultList, RandomRecordsGiveWellFormedLines) {
    // The fixed seed makes every run repeat. Lengths up to 2100 cover empty, short and
    // longer-than-record inputs.
    std::mt19937 gen(12);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 2100);
    for (int run = 0; run < 300; ++run) {
        rt::Bytes raw(static_cast<size_t>(length(gen)), '\0');
        for (char& ch : raw) ch = static_cast<char>(byte(gen));
        const RecordA a = decodeA(raw);
        // The record number always differs from the list position by one, so a read of the wrong
        // column would fail.
        const long record = run + 1;
        const rt::Bytes line = resultListLine(run, record, a);
        ASSERT_EQ(line.size(), 129u);
        ASSERT_EQ(recordNumber(line), record);
        // Whatever was decoded, encoding always gives one full 2000-byte record.
        ASSERT_EQ(encode(a).size(), 2000u);
    }
}

}  // namespace
