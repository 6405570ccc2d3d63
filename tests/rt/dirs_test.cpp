// Folder listings: the presence search, the folder walk into a line file, and one folder's files.
#include "rt/dirs.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "rt/textlist.hpp"
#include "rt_test_util.hpp"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::errorOf;
using test::getBytes;
using test::putBytes;

// Every test starts from its own working folder and creates all entries it needs with relative
// names, so the program names below resolve against that folder.
class Dirs : public test::InTempFolder {};

// Collects each line of a line file through TextListReader until atEnd, so a whole listing
// compares at once; the reader is given the program's backslash name, not a platform path.
std::vector<Bytes> linesOf(const Bytes& name) {
    TextListReader reader(name);
    std::vector<Bytes> lines;
    while (!reader.atEnd()) lines.push_back(reader.readLine());
    return lines;
}

// entryFound takes a program name with backslash separators. The cases show a case-blind match,
// '*' and '?' matching within the last step, a missing parent finding nothing, and a drive-letter
// name finding nothing although the folder exists.
TEST_F(Dirs, PresenceSearch) {
    fs::create_directories("XR_SYSTEM/KIJUN.DA");  // a folder of the name counts as found
    putBytes("XR_SYSTEM/KEYBOAD", "");
    putBytes("XR_SYSTEM/ADD_DOC", "");
    struct Case {
        Bytes pattern;
        bool found;
    };
    const Case cases[] = {
        {"XR_SYSTEM\\KIJUN.DA", true}, {"XR_SYSTEM\\KEYBOAD", true},
        {"XR_SYSTEM\\keyboad", true},  // letter case does not count
        {"XR_SYSTEM\\ADD_TEC", false}, {"MISSING\\KIJUN.DA", false},
        {"XR_SYSTEM\\K*", true},       {"XR_SYSTEM\\add_???", true},
        {"XR_SYSTEM\\*.QV", false},    {"C:\\XR_SYSTEM\\KIJUN.DA", false},
    };
    // The pattern is streamed on failure so the failing case is named.
    for (const auto& c : cases) EXPECT_EQ(entryFound(c.pattern), c.found) << c.pattern;
}

// Of the three files only A.DA and b.da match "*.DA", the lower-case one by the case-blind match.
// So the first two calls to next land on an entry and the third reaches the end.
TEST_F(Dirs, SearchSteps) {
    fs::create_directory("XR_SYSTEM");
    putBytes("XR_SYSTEM/A.DA", "");
    putBytes("XR_SYSTEM/b.da", "");
    putBytes("XR_SYSTEM/C.TXT", "");
    DirSearch search("XR_SYSTEM\\*.DA");
    EXPECT_EQ(errorOf([&] { search.end(); }), err::InvalidCall);  // no step yet
    for (int i = 0; i < 2; ++i) {
        search.next();
        EXPECT_FALSE(search.end());
    }
    search.next();
    EXPECT_TRUE(search.end());
    // Stepping again after the end is refused with ReadPastEnd; the end state is not repeated.
    EXPECT_EQ(errorOf([&] { search.next(); }), err::ReadPastEnd);
    // A 261-byte pattern is refused at construction with InvalidCall, before any step.
    EXPECT_EQ(errorOf([] { DirSearch s(Bytes(261, 'x')); }), err::InvalidCall);
}

// The walk writes the root and then each folder below it, children right after their parent and
// siblings in byte order ('.' before 'A' before 'B' before 'c'). Hidden folders are listed and
// files such as chimes.wav are not.
TEST_F(Dirs, FolderWalk) {
    for (const char* f : {"media/A/A1", "media/B", "media/c", "media/.hidden"}) fs::create_directories(f);
    putBytes("media/A/chimes.wav", "");
    fs::create_directory("TEMP");
    listSubfolders("media\\", "TEMP\\dirs.txt");  // one trailing separator dropped
    EXPECT_EQ(linesOf("TEMP\\dirs.txt"),
              (std::vector<Bytes>{"media", "media\\.hidden", "media\\A", "media\\A\\A1", "media\\B", "media\\c"}));
    // Checked on the raw bytes, since linesOf does not return the closing 0x1A as a line.
    EXPECT_EQ(getBytes("TEMP/dirs.txt").back(), '\x1A');

    listSubfolders("nothing\\here", "TEMP\\dirs.txt");  // a missing root: its own line only, list rewritten
    EXPECT_EQ(linesOf("TEMP\\dirs.txt"), (std::vector<Bytes>{"nothing\\here"}));
}

// Folder names here are two-byte characters whose second byte can be 0x5C, the backslash, so
// neither the step split nor the trailing-separator drop may act on that byte.
TEST_F(Dirs, FolderWalkNames) {
    fs::create_directories("ソ/表");
    listSubfolders("\x83\x5C", "dirs.txt");  // ends in 0x5C, but as a second byte: kept
    EXPECT_EQ(linesOf("dirs.txt"), (std::vector<Bytes>{"\x83\x5C", "\x83\x5C\\\x95\x5C"}));

    // The link that points back up is listed as its own line but not entered, so the walk ends
    // instead of circling through "loop" again.
    fs::create_directories("loop/inner");
    fs::create_directory_symlink("..", "loop/inner/up");  // leads back to "loop"
    listSubfolders("loop", "dirs.txt");
    EXPECT_EQ(linesOf("dirs.txt"), (std::vector<Bytes>{"loop", "loop\\inner", "loop\\inner\\up"}));
}

// A list that cannot be written raises nothing. Here that is first a missing target folder, then a
// non-empty folder at the target name plus ".qvtmp".
TEST_F(Dirs, FolderWalkFailuresArePassedOver) {
    fs::create_directory("media");
    putBytes("dirs.txt", "earlier list");
    EXPECT_NO_THROW(listSubfolders("media", "NOFOLDER\\dirs.txt"));
    fs::create_directory("dirs.txt.qvtmp");  // blocks the rewrite
    putBytes("dirs.txt.qvtmp/x", "");
    EXPECT_NO_THROW(listSubfolders("media", "dirs.txt"));
    // The earlier list survives both failed walks unchanged.
    EXPECT_EQ(getBytes("dirs.txt"), "earlier list");
}

// Only the plain files of the folder are returned, each prefixed with the folder and one
// backslash, in byte order: ".x", "A.wav", "b.txt", then the name led by byte 0x83.
TEST_F(Dirs, FileNames) {
    fs::create_directories("media/sub");
    for (const char* f : {"media/b.txt", "media/A.wav", "media/.x", "media/ソ.wav"}) putBytes(f, "");
    bool overflow = true;
    EXPECT_EQ(fileNames("media", 10, overflow),
              (std::vector<Bytes>{"media\\.x", "media\\A.wav", "media\\b.txt", "media\\\x83\x5C.wav"}));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(fileNames("media\\", 10, overflow).front(), "media\\.x");  // one separator

    // With four files and a maximum of 4, all four come back without overflow. With a maximum of 3
    // the result holds maximum + 1 = 4 names and overflow is set, so "exactly full" and "more than
    // fits" differ.
    EXPECT_EQ(fileNames("media", 4, overflow).size(), 4u);  // exactly the maximum
    EXPECT_FALSE(overflow);
    EXPECT_EQ(fileNames("media", 3, overflow).size(), 4u);  // one more: maximum + 1 names
    EXPECT_TRUE(overflow);

    EXPECT_TRUE(fileNames("media\\sub", 10, overflow).empty());  // sub-folders only
    EXPECT_TRUE(fileNames("missing", 10, overflow).empty());
    // overflow is written on every call, cleared here after being set true above, even when the
    // folder is empty or missing.
    EXPECT_FALSE(overflow);
}

}  // namespace
}  // namespace rt
