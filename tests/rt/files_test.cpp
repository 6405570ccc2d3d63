// Program names to platform paths, and the file and folder operations with their error numbers.
// The tests run as root, so refusals are provoked by entries of the wrong kind, not permissions,
// and a full disk by a file-size limit.
#include "rt/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "rt/posix_file.hpp"
#include "rt/text.hpp"
#include "rt_test_util.hpp"
#include "support/scripted_disk.hpp"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::errorOf;
using test::getBytes;
using test::putBytes;

class Files : public test::InTempFolder {};

// A backslash becomes '/', a leading backslash gives an absolute path, and a trailing one is kept
// as a trailing '/'.
TEST_F(Files, NamesMapToPaths) {
    EXPECT_EQ(nativePath("XR_SYSTEM\\KIJUN.DA"), "XR_SYSTEM/KIJUN.DA");
    EXPECT_EQ(nativePath("\\tmp\\x"), "/tmp/x");
    EXPECT_EQ(nativePath("XR_SYSTEM\\"), "XR_SYSTEM/");

    // The second byte of "ソ" and "表" is 0x5C: no folder step there.
    fs::create_directory("ソ");
    fs::create_directory("ソ/表");
    // After a lead byte such as 0x83 or 0x95, the 0x5C belongs to the character. Only the
    // backslashes between characters split steps, and the steps map to the folders created above.
    EXPECT_EQ(nativePath("\x83\x5C\\\x95\x5C\\a.txt"), "ソ/表/a.txt");
    // writeFileAtomic goes through the same mapping, so the file lands inside the two-level
    // folder.
    writeFileAtomic("\x83\x5C\\\x95\x5C\\a.txt", "x");
    EXPECT_EQ(getBytes("ソ/表/a.txt"), "x");
}

// Each step is looked up among its parent's entries without regard to case, one step after
// another. "SUB" finds "Sub" under a parent found as "xr_system", and the entries left unmatched
// keep the given spelling.
TEST_F(Files, NamesIgnoreLetterCase) {
    fs::create_directories("xr_system/Sub");
    putBytes("xr_system/Sub/Kijun.da", "k");
    putBytes("xr_system/Hand.cur", "H");
    putBytes("xr_system/hand.cur", "h");
    EXPECT_EQ(nativePath("XR_SYSTEM\\SUB\\KIJUN.DA"), "xr_system/Sub/Kijun.da");
    EXPECT_EQ(nativePath("XR_SYSTEM\\hand.cur"), "xr_system/hand.cur");   // the exact spelling first
    EXPECT_EQ(nativePath("XR_SYSTEM\\HAND.CUR"), "xr_system/Hand.cur");   // else the first in name order
    EXPECT_EQ(nativePath("XR_SYSTEM\\NEW\\FILE"), "xr_system/NEW/FILE");  // new names keep their spelling
    // fileExists uses the same case-blind lookup, so any mix of cases finds the file.
    EXPECT_TRUE(fileExists("Xr_System\\sub\\KIJUN.DA"));
}

// Neither a drive-letter name nor a "\\\\host\\share" name reaches an existing entry. Queries
// answer false, and makeFolder and writeFileAtomic fail with FileNotFound.
TEST_F(Files, DriveLettersLeadNowhere) {
    const Bytes name = "C:\\Users\\AppData\\Local\\VirtualStore\\Zornak_F";
    EXPECT_FALSE(fs::exists(nativePath(name)));
    EXPECT_FALSE(folderExists(name));
    EXPECT_FALSE(fileExists(name + "\\DATA_A.QV"));
    EXPECT_EQ(errorOf([&] { makeFolder(name); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { writeFileAtomic("C:\\x.txt", "x"); }), err::FileNotFound);
    EXPECT_FALSE(fileExists("\\\\host\\share\\x"));
}

// programName maps a platform path back to a name. An absolute path gives a leading backslash and
// no '/', and the last step comes back as the two bytes "\x83\x5C".
TEST_F(Files, ProgramNamesOfPaths) {
    fs::create_directory("ソ");
    const std::string path = folder() + "/ソ";
    const Bytes name = programName(path);
    EXPECT_EQ(name.front(), '\\');
    EXPECT_EQ(name.find('/'), Bytes::npos);
    EXPECT_EQ(name.substr(name.size() - 3), "\\\x83\x5C");
    // The round trip through nativePath gives back the very path.
    EXPECT_EQ(nativePath(name), path);
    // The root alone becomes a single backslash.
    EXPECT_EQ(programName("/"), "\\");
}

// fileExists and folderExists each answer for one kind of entry only, and an empty file still
// counts as a file.
TEST_F(Files, ExistenceTests) {
    fs::create_directory("folder");
    putBytes("file", "data");
    putBytes("empty", "");
    struct Case {
        Bytes name;
        bool file, folder;
    };
    const Case cases[] = {
        {"file", true, false},
        {"empty", true, false},
        {"folder", false, true},
        {"missing", false, false},
        {"file\\below", false, false},  // a file on the way: unreachable, no error
        {"missing\\below", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileExists(c.name), c.file) << c.name;
        EXPECT_EQ(folderExists(c.name), c.folder) << c.name;
    }
    // Wildcards are refused with BadFileName here, whereas entryFound matches them.
    for (const Bytes bad : {"f*", "f?le", "folder\\*"}) {
        EXPECT_EQ(errorOf([&] { fileExists(bad); }), err::BadFileName) << bad;
        EXPECT_EQ(errorOf([&] { folderExists(bad); }), err::BadFileName) << bad;
    }
}

// A file named XR_SYSTEM is laid down first so that it later blocks both making a folder of that
// name and making a child below it.
TEST_F(Files, MakeFolder) {
    putBytes("XR_SYSTEM", "a file in the way");
    makeFolder("Zornak_F");
    EXPECT_TRUE(fs::is_directory("Zornak_F"));
    struct Case {
        Bytes name;
        int error;
    };
    const Case cases[] = {
        {"Zornak_F", err::FileExists},         {"XR_SYSTEM", err::FileExists},
        {"missing\\child", err::FileNotFound}, {"XR_SYSTEM\\child", err::FileNotFound},  // the parent is a file
        {Bytes(261, 'a'), err::InvalidCall},   {"new*", err::BadFileName},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { makeFolder(c.name); }), c.error) << c.name;
}

TEST_F(Files, CopyFile) {
    // The length 8 is given because the content holds a NUL byte, at which a plain C-string
    // constructor would stop.
    const Bytes content("a\0b\x1A\r\n\x83\x5C", 8);
    putBytes("DUM_KEYBOAD", content);
    fs::create_directory("XR_SYSTEM");
    // The copy keeps NUL, 0x1A and CR LF bytes unchanged. With the last argument false, an
    // existing target is replaced, while true refuses it with FileExists and leaves it alone.
    copyFile("DUM_KEYBOAD", "XR_SYSTEM\\KEYBOAD", false);
    EXPECT_EQ(getBytes("XR_SYSTEM/KEYBOAD"), content);

    putBytes("XR_SYSTEM/KEYBOAD", "old");
    EXPECT_EQ(errorOf([] { copyFile("DUM_KEYBOAD", "XR_SYSTEM\\KEYBOAD", true); }), err::FileExists);
    EXPECT_EQ(getBytes("XR_SYSTEM/KEYBOAD"), "old");
    copyFile("DUM_KEYBOAD", "XR_SYSTEM\\KEYBOAD", false);  // replaces
    EXPECT_EQ(getBytes("XR_SYSTEM/KEYBOAD"), content);
    // The source is read only, its bytes unchanged after both copies.
    EXPECT_EQ(getBytes("DUM_KEYBOAD"), content);

    fs::create_directory("XR_SYSTEM/KIJUN.DA");
    fs::create_directory("DUM_FOLDER");
    struct Case {
        Bytes source, destination;
        int error;
    };
    const Case cases[] = {
        {"DUM_MISSING", "XR_SYSTEM\\X", err::FileNotFound},
        {"DUM_KEYBOAD", "NOFOLDER\\X", err::FileNotFound},
        {"DUM_KEYBOAD", "XR_SYSTEM\\KIJUN.DA", err::AccessDenied},  // a folder stands at the target
        {"DUM_FOLDER", "XR_SYSTEM\\X", err::AccessDenied},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { copyFile(c.source, c.destination, false); }), c.error)
            << c.source << " " << c.destination;
    }
    // Neither failed copy to "X" left a partial file behind.
    EXPECT_FALSE(fs::exists("XR_SYSTEM/X"));
}

// After a removal, deleting again gives FileNotFound. A folder is refused with AccessDenied and
// stays.
TEST_F(Files, DeleteFile) {
    putBytes("DELETE_1", "x");
    fs::create_directory("folder");
    deleteFile("DELETE_1");
    EXPECT_FALSE(fs::exists("DELETE_1"));
    EXPECT_EQ(errorOf([] { deleteFile("DELETE_1"); }), err::FileNotFound);
    EXPECT_EQ(errorOf([] { deleteFile("folder"); }), err::AccessDenied);
    EXPECT_TRUE(fs::is_directory("folder"));
}

// Whether this process holds the file at `path` open: one of its descriptors is that file.
bool heldOpen(const std::string& path) {
    // Device and inode of the path are compared with those of each /proc/self/fd entry. stat
    // follows each descriptor link to its open file, so a match means this process holds the file.
    // A path that cannot be stat'ed gives false.
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return false;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        struct stat held {};
        if (::stat(fd.path().c_str(), &held) == 0 && held.st_dev == file.st_dev && held.st_ino == file.st_ino)
            return true;
    }
    return false;
}

// A durable removal flushes the file's folder. It holds the file open across its removal only to
// stand witness for a folder that cannot be opened (searched, not read): on a share a removed file
// still open stays under another name (".nfsXXXX") or "delete pending" for the other workstations.
TEST_F(Files, ADurableRemovalHoldsTheFileOpenOnlyWhereItsFolderCannotBeOpened) {
    // When the folder opens, the removal flushes it once and the file is closed at removal. When
    // opening the folder fails with EACCES, the file is open at removal and the whole file system
    // is flushed once instead.
    const struct {
        const char* folder;
        int folderOpenError;  // 0: the folder opens
        bool heldAtRemoval;
        int folderFlushes, fileSystemFlushes;
    } cases[] = {
        {"a folder that opens", 0, false, 1, 0},
        {"a folder searched, not read", EACCES, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::create_directories("Zornak_F");
        putBytes("Zornak_F/JOURNAL.QV", "journal");
        testing_support::ScriptedDisk disk;
        if (c.folderOpenError != 0) disk.refuseFolderOpens("Zornak_F", c.folderOpenError);
        std::optional<bool> held;
        // The hook runs just before the disk removes JOURNAL.QV and records whether it is open
        // then. held stays empty if the removal bypasses the scripted disk, which the ASSERT below
        // reports.
        disk.beforeRemoveOf("JOURNAL.QV", [&] { held = heldOpen("Zornak_F/JOURNAL.QV"); });
        deleteFileDurably("Zornak_F\\JOURNAL.QV");
        EXPECT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
        ASSERT_TRUE(held.has_value()) << "removed through the disk";
        EXPECT_EQ(*held, c.heldAtRemoval);
        EXPECT_EQ(disk.folderFlushes(), c.folderFlushes);
        EXPECT_EQ(disk.fileSystemFlushes(), c.fileSystemFlushes);
        // A flush that fails is told to the caller, the file gone all the same.
        putBytes("Zornak_F/JOURNAL.QV", "journal");
        disk.failNthFolderFlush(1, EIO);
        EXPECT_EQ(errorOf([] { deleteFileDurably("Zornak_F\\JOURNAL.QV"); }), err::DiskFull);
        EXPECT_FALSE(fs::exists("Zornak_F/JOURNAL.QV"));
    }
}

// What each kind of failure gives, whichever operation meets it.
TEST_F(Files, FailuresGiveTheirNumbers) {
    fs::create_directory("XR_SYSTEM");
    fs::create_directory("XR_SYSTEM/KEYBOAD");
    putBytes("XR_SYSTEM/KISODATA", "stored");
    putBytes("FILE", "a file on the way");
    // Every operation on this named pipe is expected to give AccessDenied. A plain read-only open
    // of a FIFO would otherwise wait for a writer.
    test::makeFifo("XR_SYSTEM/KIJUN.DA");
    const Bytes longStep(256, 'a');  // one step longer than the platform allows, the name not
    struct Case {
        const char* what;
        std::function<void()> action;
        int error;
    };
    // ENOENT and a file as parent give FileNotFound. A folder, pipe or device in the way gives
    // AccessDenied. A 256-byte step gives NameTooLong. A 261-byte name gives BadFileName, as does
    // a wildcard, although makeFolder gives InvalidCall for the same length.
    const std::vector<Case> cases = {
        {"a missing file", [] { readWholeFile("XR_SYSTEM\\MISSING"); }, err::FileNotFound},
        {"a missing parent", [] { readWholeFile("NOFOLDER\\KISODATA"); }, err::FileNotFound},
        {"a missing parent, writing", [] { writeFileAtomic("NOFOLDER\\KISODATA", "x"); }, err::FileNotFound},
        {"a file as parent", [] { readWholeFile("FILE\\KISODATA"); }, err::FileNotFound},
        {"a folder in the way, reading", [] { readWholeFile("XR_SYSTEM\\KEYBOAD"); }, err::AccessDenied},
        {"a folder in the way, writing", [] { writeFileAtomic("XR_SYSTEM\\KEYBOAD", "x"); }, err::AccessDenied},
        {"a folder in the way, deleting", [] { deleteFile("XR_SYSTEM\\KEYBOAD"); }, err::AccessDenied},
        {"a named pipe, reading", [] { readWholeFile("XR_SYSTEM\\KIJUN.DA"); }, err::AccessDenied},
        {"a named pipe, as a list", [] { TextListReader r("XR_SYSTEM\\KIJUN.DA"); }, err::AccessDenied},
        {"a named pipe, writing", [] { writeFileAtomic("XR_SYSTEM\\KIJUN.DA", "x"); }, err::AccessDenied},
        {"a named pipe nobody reads, opened for writing", [] { posix::openFile("XR_SYSTEM/KIJUN.DA", O_WRONLY); },
         err::AccessDenied},
        {"a named pipe, copied from", [] { copyFile("XR_SYSTEM\\KIJUN.DA", "XR_SYSTEM\\X", false); },
         err::AccessDenied},
        {"a named pipe, copied over", [] { copyFile("XR_SYSTEM\\KISODATA", "XR_SYSTEM\\KIJUN.DA", false); },
         err::AccessDenied},
        {"a device", [] { readWholeFile("\\dev\\zero"); }, err::AccessDenied},
        {"a device, written", [] { writeFileAtomic("\\dev\\null", "x"); }, err::AccessDenied},
        {"an existing folder made", [] { makeFolder("XR_SYSTEM"); }, err::FileExists},
        {"an existing file kept", [] { copyFile("FILE", "XR_SYSTEM\\KISODATA", true); }, err::FileExists},
        {"a step too long", [&] { readWholeFile(longStep); }, err::NameTooLong},
        {"a name too long", [] { readWholeFile(Bytes(261, 'a')); }, err::BadFileName},
        {"a wildcard", [] { readWholeFile("XR_SYSTEM\\*"); }, err::BadFileName},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.action), c.error) << c.what;
    // None of the refused writes or copies touched the stored file.
    EXPECT_EQ(getBytes("XR_SYSTEM/KISODATA"), "stored");
    EXPECT_EQ(fs::status("XR_SYSTEM/KIJUN.DA").type(), fs::file_type::fifo) << "the pipe is left alone";
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists("XR_SYSTEM/X"));

    // A full disk: the rewrite fails and the old content stays.
    {
        // The 4-byte limit makes the 16-byte write fail with DiskFull. The limit lasts only to the
        // end of this block, so the read below is not limited.
        test::FileSizeLimit full(4);
        EXPECT_EQ(errorOf([] { writeFileAtomic("XR_SYSTEM\\KISODATA", "longer than four"); }), err::DiskFull);
    }
    EXPECT_EQ(getBytes("XR_SYSTEM/KISODATA"), "stored");
}

// The detail of a file error names the file and the platform's reason, for logs and messages.
TEST_F(Files, ErrorsNameTheirFile) {
    fs::create_directory("XR_SYSTEM");
    test::makeFifo("XR_SYSTEM/KIJUN.DA");
    // The detail holds the platform path with '/' and the text "errno " followed by the platform's
    // number.
    const std::string missing = test::detailOf([] { readWholeFile("XR_SYSTEM\\MISSING"); });
    EXPECT_NE(missing.find("XR_SYSTEM/MISSING"), std::string::npos) << missing;
    EXPECT_NE(missing.find("errno " + std::to_string(ENOENT)), std::string::npos) << missing;
    const std::string pipe = test::detailOf([] { readWholeFile("XR_SYSTEM\\KIJUN.DA"); });
    EXPECT_NE(pipe.find("XR_SYSTEM/KIJUN.DA"), std::string::npos) << pipe;
    try {
        readWholeFile("XR_SYSTEM\\MISSING");
    } catch (const Error& e) {
        EXPECT_EQ(e.number, err::FileNotFound);
        // what() joins "run-time error ", the number, ": " and the detail. With no detail it is
        // just "run-time error " and the number.
        EXPECT_EQ(std::string(e.what()), "run-time error 63: " + missing);
    }
    EXPECT_STREQ(Error{63}.what(), "run-time error 63");
    EXPECT_EQ(Error{63}.detail, "");
}

// Writing a shorter content after a longer one leaves no tail of the longer one. The folder ends
// with only the target, so no temporary file remains after a rewrite.
TEST_F(Files, AtomicRewrite) {
    fs::create_directory("XR_SYSTEM");
    writeFileAtomic("XR_SYSTEM\\KISODATA", "first");
    writeFileAtomic("XR_SYSTEM\\KISODATA", "second, longer");
    writeFileAtomic("XR_SYSTEM\\KISODATA", "3rd");
    EXPECT_EQ(getBytes("XR_SYSTEM/KISODATA"), "3rd");
    EXPECT_EQ(std::distance(fs::directory_iterator("XR_SYSTEM"), fs::directory_iterator()), 1);  // no leftovers
}

TEST_F(Files, FailedRewriteLeavesTheOldFile) {
    fs::create_directory("XR_SYSTEM");
    putBytes("XR_SYSTEM/KISODATA", "stored settings");
    // A non-empty folder where the temporary file would go.
    fs::create_directories("XR_SYSTEM/KISODATA.qvtmp/inside");
    EXPECT_EQ(errorOf([] { writeFileAtomic("XR_SYSTEM\\KISODATA", "new"); }), err::AccessDenied);
    EXPECT_EQ(getBytes("XR_SYSTEM/KISODATA"), "stored settings");

    fs::create_directory("XR_SYSTEM/KEYBOAD");  // a folder of the file's name
    EXPECT_EQ(errorOf([] { writeFileAtomic("XR_SYSTEM\\KEYBOAD", "x"); }), err::AccessDenied);
    // A folder at the target name is refused, and nothing was written into it.
    EXPECT_TRUE(fs::is_empty("XR_SYSTEM/KEYBOAD"));

    putBytes("FILE", "");
    // A file as parent gives FileNotFound and a wildcard gives BadFileName, as for the other
    // operations.
    EXPECT_EQ(errorOf([] { writeFileAtomic("FILE\\KISODATA", "x"); }), err::FileNotFound);  // parent is a file
    EXPECT_EQ(errorOf([] { writeFileAtomic("K*", "x"); }), err::BadFileName);
}

TEST_F(Files, RewriteKeepsPermissions) {
    putBytes("sisetu", "a");
    chmod("sisetu", 0640);
    writeFileAtomic("sisetu", "b");
    struct stat st {};
    ASSERT_EQ(stat("sisetu", &st), 0);
    // Only the permission bits are compared. The rewritten file keeps the 0640 it had before the
    // rewrite.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace rt
