// Fixed-record files and their fields.
#include "rt/records.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "rt_test_util.hpp"

namespace rt {
namespace {

namespace fs = std::filesystem;
using Mode = RecordFile::OpenMode;
using test::errorOf;
using test::getBytes;
using test::putBytes;

// Each test runs in a new empty current folder, so relative names such as "sound" are created
// there and are removed with the folder afterwards.
class Records : public test::InTempFolder {};

// The inner scope closes the first file before its size is checked, so opening a missing name in
// the default mode leaves an empty file behind.
TEST_F(Records, OpenCreatesEmptyAndNeverTruncates) {
    {
        RecordFile created("sound");
        EXPECT_EQ(created.count(), 0);
    }
    EXPECT_TRUE(fs::exists("sound"));
    EXPECT_EQ(fs::file_size("sound"), 0u);

    putBytes("DATA_A.QV", Bytes(600, 'x'));
    // The count is whole records only: 600 / 256 = 2, and the 88 bytes after 512 are kept because
    // opening does not cut the file.
    RecordFile file("DATA_A.QV", 256);
    EXPECT_EQ(file.count(), 2);  // the 88-byte tail is no record
    EXPECT_EQ(fs::file_size("DATA_A.QV"), 600u);
}

TEST_F(Records, ReadFillsAMissingTailWithZeros) {
    putBytes("KENSU", Bytes(600, 'x'));
    // Records are numbered from 1: record 3 starts at byte 512, where 88 bytes remain and 168
    // zeros pad it to 256; record 5 starts at 1024, past the end, so it is all zeros.
    RecordFile file("KENSU", 256, Mode::ReadOnly);
    EXPECT_EQ(file.read(1), Bytes(256, 'x'));
    EXPECT_EQ(file.read(3), Bytes(88, 'x') + Bytes(168, '\0'));
    EXPECT_EQ(file.read(5), Bytes(256, '\0'));
    EXPECT_EQ(errorOf([&] { file.read(0); }), err::InvalidCall);
}

TEST_F(Records, WriteIsPositionedAndExact) {
    // With 8-byte records, record 2 covers bytes 8 to 15, so the first write already makes the
    // file 16 bytes long.
    RecordFile file("DATA_B.QV", 8);
    file.write(2, "abc");         // filled up with zeros
    file.write(1, "0123456789");  // cut to the record length
    EXPECT_EQ(getBytes("DATA_B.QV"), Bytes("01234567abc\0\0\0\0\0", 16));
    // Record 4 starts at byte 24, so the file grows to 32 bytes and record 3 (bytes 16 to 23)
    // becomes a gap of zeros.
    file.write(4, "z");  // beyond the end: the gap reads as zeros
    EXPECT_EQ(file.count(), 4);
    EXPECT_EQ(file.read(3), Bytes(8, '\0'));
    EXPECT_EQ(file.read(4), Bytes("z\0\0\0\0\0\0\0", 8));
    file.write(2, "ABCDEFGH");
    EXPECT_EQ(file.read(1), "01234567");  // neighbours untouched
}

TEST_F(Records, OpenFailures) {
    // The cases name paths with backslashes, and the folders made here with slashes must be found
    // through them.
    fs::create_directory("XR_SYSTEM");
    fs::create_directory("XR_SYSTEM/KEYBOAD");
    test::makeFifo("XR_SYSTEM/KIJUN.DA");
    struct Case {
        Bytes name;
        Mode mode;
        int error;
    };
    const Case cases[] = {
        {"XR_SYSTEM\\DATA", Mode::MustExist, err::FileNotFound},
        {"XR_SYSTEM\\DATA", Mode::ReadOnly, err::FileNotFound},
        {"NOFOLDER\\DATA", Mode::CreateIfMissing, err::FileNotFound},
        {"XR_SYSTEM\\KEYBOAD", Mode::CreateIfMissing, err::AccessDenied},  // a folder of that name
        {"XR_SYSTEM\\KEYBOAD", Mode::ReadOnly, err::AccessDenied},
        {"XR_SYSTEM\\K?", Mode::CreateIfMissing, err::BadFileName},
        {"C:\\DATA_A.QV", Mode::CreateIfMissing, err::FileNotFound},
        {"XR_SYSTEM\\KIJUN.DA", Mode::ReadOnly, err::AccessDenied},  // a named pipe: refused, never waited on
        {"XR_SYSTEM\\KIJUN.DA", Mode::CreateIfMissing, err::AccessDenied},
        {"\\dev\\null", Mode::ReadOnly, err::AccessDenied},  // a device is no file either
        {"\\dev\\full", Mode::MustExist, err::AccessDenied},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { RecordFile f(c.name, 256, c.mode); }), c.error) << c.name;
    // The name is checked with a slash, the form the file system itself uses.
    EXPECT_FALSE(fs::exists("XR_SYSTEM/DATA"));  // neither mode created it
    EXPECT_EQ(errorOf([] { RecordFile f("x", 0); }), err::InvalidCall);
}

TEST_F(Records, ReadOnlyNeverWrites) {
    putBytes("KISODATA", "stored");
    RecordFile file("KISODATA", 2000, Mode::ReadOnly);
    EXPECT_EQ(errorOf([&] { file.write(1, "blank"); }), err::AccessDenied);
    EXPECT_EQ(getBytes("KISODATA"), "stored");
}

TEST_F(Records, WriteFailureIsRaised) {
    RecordFile file("DATA_A.QV", 16);
    file.write(1, "first");
    {
        // Record 1 already fills bytes 0 to 15, so record 2 would begin exactly at the limit; the
        // second call repeats the write only to read its detail text.
        test::FileSizeLimit full(16);  // no room for a second record
        EXPECT_EQ(errorOf([&] { file.write(2, "second"); }), err::DiskFull);
        EXPECT_NE(test::detailOf([&] { file.write(2, "second"); }).find("DATA_A.QV"), std::string::npos);
    }
    // The count still shows one record, so the failed write left no second record behind.
    EXPECT_EQ(file.count(), 1);
}

TEST_F(Records, Fields) {
    Bytes record(100, '\0');
    setField(record, 30, 30, "abc");
    EXPECT_EQ(field(record, 30, 30), "abc" + Bytes(27, ' '));
    EXPECT_EQ(record.substr(0, 30), Bytes(30, '\0'));
    EXPECT_EQ(record.substr(60), Bytes(40, '\0'));

    // The lead byte 0x83 falls on the field's 30th byte, so its second byte would spill over; the
    // lead byte is dropped and a blank takes its place.
    const Bytes name = Bytes(29, 'n') + "\x83\x5C";  // 31 bytes, a character across the 30th byte
    setField(record, 30, 30, name);
    EXPECT_EQ(field(record, 30, 30), Bytes(29, 'n') + " ");  // never half a character

    setField(record, 30, 30, Bytes(40, 'x'));
    EXPECT_EQ(field(record, 30, 30), Bytes(30, 'x'));

    Bytes shortRecord;
    // On an empty record, slot 2 of width 3 starts at byte 2 * 3 = 6; the record grows with zeros
    // before it and is padded with blanks after it.
    setSlot(shortRecord, 2, 3, "1");  // slot 2 of width 3 lies at byte 6
    EXPECT_EQ(shortRecord, Bytes("\0\0\0\0\0\0"
                                 "1  ",
                                 9));
    EXPECT_EQ(slot(shortRecord, 2, 3), "1  ");
    EXPECT_EQ(field(shortRecord, 20, 3), "");  // beyond a short record
}

}  // namespace
}  // namespace rt
